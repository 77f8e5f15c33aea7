/*
 * Copies the damaged parts of the bound GL framebuffer into the window's SDL surface. present()
 * runs each rectangle through copy(), which clips, reads, flips and converts it and adds the place
 * it filled to sent_; one update call then shows them all. The framebuffer with the frame must be
 * bound, in a current context, when present() is called.
 */
#include "desktop/SurfacePresenter.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "desktop/SdlLibrary.h"
#include "engine/base/Log.h"

namespace hexstars::desktop {

SurfacePresenter::SurfacePresenter(const SdlLibrary& sdl, SDL_Window* window) : sdl_(sdl), window_(window) {}

SurfacePresenter::~SurfacePresenter() = default;

bool SurfacePresenter::present(const std::vector<engine::PixelRect>& damage, bool whole, int width, int height) {
    // Valid until the window changes size; SDL makes a new one then.
    SDL_Surface* surface = sdl_.GetWindowSurface(window_);
    // Returning here leaves wholeNext_ as it was, so a whole frame that was due stays due. warned_
    // is shared with the failure below, so at most one of the two is logged.
    if (!surface) {
        if (!warned_) engine::warn("present: the window has no surface (%s); nothing is shown", sdl_.GetError());
        warned_ = true;
        return false;
    }
    sent_.clear();
    if (whole || wholeNext_) {
        copy({0, 0, width, height}, width, height, *surface);
    } else {
        for (const engine::PixelRect& rect : damage) copy(rect, width, height, *surface);
    }
    wholeNext_ = false;
    // Nothing was left after clipping, or there was no damage, so the window is already up to
    // date.
    if (sent_.empty()) return true;
    if (sdl_.UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size())) == 0) return true;
    if (!warned_) engine::warn("present: the window surface cannot be shown (%s)", sdl_.GetError());
    warned_ = true;
    return false;
}

void SurfacePresenter::copy(engine::PixelRect rect, int width, int height, SDL_Surface& surface) {
    // The framebuffer's top row is the surface's first; rows past either end are left out.
    const int left = std::max(0, rect.x);
    // With a frame 800 high and a surface 600 high, bottom is at least 200: the frame's lowest 200
    // rows are dropped and its top stays in place.
    const int bottom = std::max({0, rect.y, height - surface.h});
    const int right = std::min({rect.x + rect.width, width, surface.w});
    const int top = std::min(rect.y + rect.height, height);
    if (right <= left || top <= bottom) return;
    const int columns = right - left;
    const int rows = top - bottom;
    const std::size_t stride = static_cast<std::size_t>(columns) * 4;
    rows_.resize(stride * rows);
    // The stride assumes rows without padding; an alignment of 8 would pad rows with an odd number
    // of columns.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(left, bottom, columns, rows, GL_RGBA, GL_UNSIGNED_BYTE, rows_.data());
    // In a frame 800 high, a rectangle with y 20 and height 40 has top 60 and starts at surface
    // row 740.
    const int surfaceTop = height - top;
    auto* target = static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(surfaceTop) * surface.pitch +
                   static_cast<std::ptrdiff_t>(left) * surface.format->BytesPerPixel;
    // The read rows run bottom up; the surface's top down.
    const auto readRow = [&](int row) { return rows_.data() + static_cast<std::ptrdiff_t>(rows - 1 - row) * stride; };
    const Uint32 format = surface.format->format;
    const bool blueFirst = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    if (blueFirst && std::endian::native == std::endian::little) {
        // X11's usual format, a word with blue in its lowest byte: red and blue trade places.
        for (int row = 0; row < rows; ++row) {
            const std::uint8_t* from = readRow(row);
            std::uint8_t* to = target + static_cast<std::ptrdiff_t>(row) * surface.pitch;
            for (int column = 0; column < columns; ++column) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, from + static_cast<std::ptrdiff_t>(column) * 4, 4);
                // Bytes 11 22 33 44 (hex) load as 0x44332211 and become 0xFF112233: green stays,
                // red and blue swap, alpha is forced opaque.
                pixel = 0xFF000000u | (pixel & 0x0000FF00u) | (pixel & 0xFFu) << 16 | (pixel >> 16 & 0xFFu);
                std::memcpy(to + static_cast<std::ptrdiff_t>(column) * 4, &pixel, 4);
            }
        }
    } else {
        // Any other format through SDL's exact conversion (no blending), a row at a time.
        for (int row = 0; row < rows; ++row) {
            sdl_.ConvertPixels(columns, 1, SDL_PIXELFORMAT_RGBA32, readRow(row), static_cast<int>(stride), format,
                               target + static_cast<std::ptrdiff_t>(row) * surface.pitch, surface.pitch);
        }
    }
    sent_.push_back({left, surfaceTop, columns, rows});
}

}  // namespace hexstars::desktop
