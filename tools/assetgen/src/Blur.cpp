/*
 * Blurs a cairo image surface by averaging its rows and then its columns, three times over. One
 * line routine serves both directions through its pixel step, and its running sum keeps the cost
 * independent of the radius.
 */
#include "tools/assetgen/src/Blur.h"

#include <cstdint>
#include <vector>

namespace assetgen {
namespace {

// One box pass along a line of `count` pixels, `stride` pixels apart, on each of the four
// premultiplied channels; pixels beyond the edges count as transparent.
void boxLine(uint32_t* first, int count, int stride, int radius, std::vector<uint32_t>& line) {
    line.resize(count);
    // The averages read this copy, because the results overwrite the same pixels.
    for (int i = 0; i < count; ++i) line[i] = first[i * stride];
    const int window = 2 * radius + 1;
    for (int channel = 0; channel < 4; ++channel) {
        const int shift = channel * 8;
        int sum = 0;
        for (int i = 0; i <= radius && i < count; ++i) sum += (line[i] >> shift) & 0xFF;
        for (int i = 0; i < count; ++i) {
            // Half the window is added to round to nearest: a lone 255 at radius 1 gives (255 + 1)
            // / 3 = 85 in three pixels.
            const uint32_t value = static_cast<uint32_t>((sum + window / 2) / window);
            uint32_t& out = first[i * stride];
            out = (out & ~(0xFFu << shift)) | (value << shift);
            const int add = i + radius + 1;
            const int drop = i - radius;
            if (add < count) sum += (line[add] >> shift) & 0xFF;
            if (drop >= 0) sum -= (line[drop] >> shift) & 0xFF;
        }
    }
}

}  // namespace

void blurSurface(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    // Radius 5 gives 2 per pass, so colour spreads up to 6 pixels over three passes; radius 1
    // would give 0 and no blur, hence the minimum.
    const int passRadius = radius / 2 > 0 ? radius / 2 : 1;
    std::vector<uint32_t> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) boxLine(pixels + y * stride, width, 1, passRadius, line);
        for (int x = 0; x < width; ++x) boxLine(pixels + x, height, stride, passRadius, line);
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace assetgen
