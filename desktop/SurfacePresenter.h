#pragma once

#include <vector>

#include "engine/render/gl/DamageGrid.h"

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace hexstars::desktop {

struct SdlLibrary;

// Shows frames drawn offscreen in a window that has no GL surface: the damaged rectangles of
// the bound framebuffer are read back, turned the right way up and into the window surface's
// pixel format, and only they are sent to the window (shared memory under X11).
class SurfacePresenter {
public:
    SurfacePresenter(const SdlLibrary& sdl, SDL_Window* window);
    ~SurfacePresenter();
    SurfacePresenter(const SurfacePresenter&) = delete;
    SurfacePresenter& operator=(const SurfacePresenter&) = delete;

    // Copies `damage` (pixels of the bound framebuffer, `height` rows, origin bottom left) to
    // the window and shows it; the whole framebuffer when `whole` or after showWholeNext().
    // False (logged once) when the window has no surface.
    bool present(const std::vector<engine::PixelRect>& damage, bool whole, int width, int height);
    // The window lost its picture or changed size: the next present shows every pixel.
    void showWholeNext() { wholeNext_ = true; }

private:
    // Copies one rectangle of the framebuffer (clipped to it and to the surface) into the
    // surface, and notes the surface rectangle to send.
    void copy(engine::PixelRect rect, int width, int height, SDL_Surface& surface);

    const SdlLibrary& sdl_;
    SDL_Window* window_;
    bool wholeNext_ = true;
    bool warned_ = false;
    // Reused from frame to frame: one rectangle's pixels as read back.
    std::vector<std::uint8_t> rows_;
    std::vector<SDL_Rect> sent_;
};

}  // namespace hexstars::desktop
