#include "engine/scene/Texture.h"

#include <climits>
#include <optional>
#include <string>
#include <utility>

#include <stb/stb_image.h>

#include "engine/base/Log.h"
#include "engine/platform/AssetPaths.h"
#include "engine/scene/PngChunks.h"

namespace engine {

namespace {

// The picture file's bytes as stb_image is given them; empty when the file cannot be read or
// is no whole PNG file.
std::string pictureBytes(const std::string& fullPath) {
    std::optional<std::string> bytes = AssetPaths::shared().readFile(fullPath);
    if (!bytes) return {};
    return pngForDecoding(*bytes).value_or(std::string());
}

const stbi_uc* dataOf(const std::string& bytes) { return reinterpret_cast<const stbi_uc*>(bytes.data()); }

int sizeOf(const std::string& bytes) {
    return bytes.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(bytes.size());
}

}  // namespace

Texture* Texture::create(const std::string& path) {
    auto* texture = autoreleased(new Texture());
    texture->path_ = path;
    texture->fullPath_ = AssetPaths::shared().fullPath(path);
    int width = 0, height = 0, channels = 0;
    const std::string bytes = pictureBytes(texture->fullPath_);
    if (bytes.empty() || stbi_info_from_memory(dataOf(bytes), sizeOf(bytes), &width, &height, &channels) != 1) {
        return texture;
    }
    if (width > kMaxSide || height > kMaxSide) {
        warn("Texture: '%s' is %d x %d pixels, more than %d a side; drawn as nothing", path.c_str(), width, height,
            kMaxSide);
        return texture;
    }
    texture->width_ = width;
    texture->height_ = height;
    return texture;
}

Texture* Texture::withPixels(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba) {
    auto* texture = autoreleased(new Texture());
    texture->path_ = name;
    texture->inMemory_ = true;
    const bool sizesMatch = width > 0 && height > 0 &&
                            rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!sizesMatch) {
        warn("Texture: '%s' has %zu bytes for %dx%d pixels; left empty", name.c_str(), rgba.size(), width, height);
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
    const std::string bytes = pictureBytes(fullPath_);
    stbi_uc* data =
        bytes.empty() ? nullptr : stbi_load_from_memory(dataOf(bytes), sizeOf(bytes), &width, &height, &channels, 4);
    if (!data || width != width_ || height != height_) {
        warn("Texture: cannot decode '%s': %s", path_.c_str(), data ? "size changed" : stbi_failure_reason());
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
