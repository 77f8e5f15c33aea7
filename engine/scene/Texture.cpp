/*
 * Loads a picture in two stages: creation reads the file for its dimensions alone, and pixels()
 * reads it again to decode it when the pixels are first wanted. Both stages pass the bytes through
 * pictureBytes, so stb_image sees only files whose chunks are whole. Textures made in memory hold
 * their pixels from the start and never go back to a file.
 */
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

// The picture file's bytes as stb_image is given them, read from the path already resolved;
// empty when the file cannot be read or is no whole PNG file, with why in `problem`.
std::string pictureBytes(const std::string& fullPath, std::string& problem) {
    std::optional<std::string> bytes = AssetPaths::readWholeFile(fullPath, &problem);
    if (!bytes) return {};
    if (std::optional<std::string> damage = pngDamage(*bytes)) {
        problem = *damage;
        return {};
    }
    std::optional<std::string> decodable = pngForDecoding(*bytes);
    if (!decodable) problem = "not a PNG picture";
    return decodable.value_or(std::string());
}

const stbi_uc* dataOf(const std::string& bytes) { return reinterpret_cast<const stbi_uc*>(bytes.data()); }

int sizeOf(const std::string& bytes) {
    // stb_image takes the length as an int, so a larger size is capped instead of turning
    // negative.
    return bytes.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(bytes.size());
}

}  // namespace

Texture* Texture::create(const std::string& path) {
    auto* texture = autoreleased(new Texture());
    texture->path_ = path;
    texture->fullPath_ = AssetPaths::shared().fullPath(path);
    int width = 0, height = 0, channels = 0;
    const std::string bytes = pictureBytes(texture->fullPath_, texture->problem_);
    // Empty always means failure, with the reason already in problem_: accepted bytes hold at
    // least the signature.
    if (bytes.empty()) return texture;
    // Reads the header only, so damage inside the compressed data shows up later, in pixels().
    if (stbi_info_from_memory(dataOf(bytes), sizeOf(bytes), &width, &height, &channels) != 1) {
        texture->problem_ = "not a PNG picture";
        return texture;
    }
    // Returning before the dimensions are stored keeps the texture invalid; at the limit, 4096 x
    // 4096, decoding takes 64 MiB.
    if (width > kMaxSide || height > kMaxSide) {
        warn("Texture: '%s' is %d x %d pixels, more than %d a side; drawn as nothing", path.c_str(), width, height,
            kMaxSide);
        texture->problem_ = "too large";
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
    std::string problem;
    const std::string bytes = pictureBytes(fullPath_, problem);
    stbi_uc* data =
        bytes.empty() ? nullptr : stbi_load_from_memory(dataOf(bytes), sizeOf(bytes), &width, &height, &channels, 4);
    // The file may have changed since creation; pixels of another size would no longer match
    // width() and height(), which callers rely on.
    if (!data || width != width_ || height != height_) {
        const char* reason = stbi_failure_reason();
        if (data) {
            problem = "size changed";
        } else if (problem.empty()) {
            problem = reason && *reason ? reason : "the picture data is damaged";
        }
        warn("Texture: cannot decode '%s': %s", path_.c_str(), problem.c_str());
        // Later calls return the empty pixels at once, without reading the file or warning again.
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
    // Leaves pixels_ empty without setting decodeFailed_, which is what lets the next pixels()
    // call decode the file again.
    return std::exchange(pixels_, {});
}

void Texture::invalidateUpload() {
    glName_ = 0;
    // Makes generation() differ from the uploaded one: after an upload at 1 it becomes 2. The
    // handle is only forgotten here, with no GL call to delete it.
    ++generation_;
}

}  // namespace engine
