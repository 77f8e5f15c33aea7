#include "desktop/SurfacePresenter.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "desktop/SdlLibrary.h"
#include "engine/base/Log.h"

namespace hexstars::desktop {

SurfacePresenter::SurfacePresenter(const SdlLibrary& sdl, SDL_Window* window) : sdl_(sdl), window_(window) {}

SurfacePresenter::~SurfacePresenter() = default;

bool SurfacePresenter::present(const std::vector<engine::PixelRect>& damage, bool whole, int width, int height) {
    // Valid until the window changes size; SDL makes a new one then.
    SDL_Surface* surface = sdl_.GetWindowSurface(window_);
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
    if (sent_.empty()) return true;
    if (sdl_.UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size())) == 0) return true;
    if (!warned_) engine::warn("present: the window surface cannot be shown (%s)", sdl_.GetError());
    warned_ = true;
    return false;
}

void SurfacePresenter::copy(engine::PixelRect rect, int width, int height, SDL_Surface& surface) {
    // The framebuffer's top row is the surface's first; rows past either end are left out.
    const int left = std::max(0, rect.x);
    const int bottom = std::max({0, rect.y, height - surface.h});
    const int right = std::min({rect.x + rect.width, width, surface.w});
    const int top = std::min(rect.y + rect.height, height);
    if (right <= left || top <= bottom) return;
    const int columns = right - left;
    const int rows = top - bottom;
    const std::size_t stride = static_cast<std::size_t>(columns) * 4;
    rows_.resize(stride * rows);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(left, bottom, columns, rows, GL_RGBA, GL_UNSIGNED_BYTE, rows_.data());
    for (int row = 0; row < rows / 2; ++row) {
        std::swap_ranges(rows_.begin() + static_cast<std::ptrdiff_t>(row * stride),
                         rows_.begin() + static_cast<std::ptrdiff_t>((row + 1) * stride),
                         rows_.begin() + static_cast<std::ptrdiff_t>((rows - 1 - row) * stride));
    }
    const int surfaceTop = height - top;
    auto* target = static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(surfaceTop) * surface.pitch +
                   static_cast<std::ptrdiff_t>(left) * surface.format->BytesPerPixel;
    // A plain conversion of each pixel, no blending: the surface gets the framebuffer's colours.
    sdl_.ConvertPixels(columns, rows, SDL_PIXELFORMAT_RGBA32, rows_.data(), static_cast<int>(stride),
                       surface.format->format, target, surface.pitch);
    sent_.push_back({left, surfaceTop, columns, rows});
}

}  // namespace hexstars::desktop
