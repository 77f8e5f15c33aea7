/*
 * Reads a PNG into memory, has stb_image decode it to four channels whatever the file holds, and
 * counts the pixels in which two decoded pictures differ. The implementation macro belongs in a
 * single source file of the program, or the linker meets the stb functions twice.
 */
#include "tests/desktop/PngPicture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>

#include "tests/desktop/PlayerProcess.h"

namespace hexstars::test {

PngPicture PngPicture::load(const std::filesystem::path& file) {
    const std::string bytes = readText(file);
    PngPicture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                                  &picture.width, &picture.height, &channels, 4);
    if (!pixels) return {};
    picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(pixels);
    return picture;
}

// A channel differs only beyond the tolerance: at 8, 100 against 108 matches and 100 against 109
// does not.
long PngPicture::differingPixels(const PngPicture& other, int top, int bottom, int tolerance) const {
    if (width != other.width || height != other.height) return static_cast<long>(width) * height;
    long differing = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            for (int c = 0; c < 4; ++c) {
                if (std::abs(rgba[at + c] - other.rgba[at + c]) > tolerance) {
                    ++differing;
                    // One channel is enough, so a pixel counts once even when all four differ.
                    break;
                }
            }
        }
    }
    return differing;
}

}  // namespace hexstars::test
