#include "engine/scene/Texture.h"

#include <utility>

#include <stb/stb_image.h>

#include "engine/base/Log.h"
#include "engine/platform/AssetPaths.h"

namespace engine {

Texture* Texture::create(const std::string& path) {
    auto* texture = autoreleased(new Texture());
    texture->path_ = path;
    texture->fullPath_ = AssetPaths::shared().fullPath(path);
    int width = 0, height = 0, channels = 0;
    if (stbi_info(texture->fullPath_.c_str(), &width, &height, &channels) == 1) {
        texture->width_ = width;
        texture->height_ = height;
    }
    return texture;
}

Texture* Texture::withPixels(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba) {
    auto* texture = autoreleased(new Texture());
    texture->path_ = name;
    texture->inMemory_ = true;
    const bool sizesMatch = width > 0 && height > 0 &&
                            rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!sizesMatch) {
        log("Texture: '%s' has %zu bytes for %dx%d pixels; left empty", name.c_str(), rgba.size(), width, height);
        return texture;
    }
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    return texture;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (!pixels_.empty() || !isValid() || decodeFailed_ || inMemory_) return pixels_;
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load(fullPath_.c_str(), &width, &height, &channels, 4);
    if (!data || width != width_ || height != height_) {
        log("Texture: cannot decode '%s': %s", path_.c_str(), data ? "size changed" : stbi_failure_reason());
        decodeFailed_ = true;
        stbi_image_free(data);
        return pixels_;
    }
    pixels_.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    return pixels_;
}

std::vector<std::uint8_t> Texture::takePixels() {
    pixels();
    if (inMemory_) return pixels_;
    return std::exchange(pixels_, {});
}

void Texture::invalidateUpload() {
    glName_ = 0;
    ++generation_;
}

}  // namespace engine
