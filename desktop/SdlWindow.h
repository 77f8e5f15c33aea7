#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/PresentPath.h"
#include "engine/render/gl/DamageGrid.h"

struct SDL_Window;
union SDL_Event;

namespace hexstars::desktop {

struct SdlLibrary;
class SurfacePresenter;

// What happened in the window, in window pixels (origin top left, y down) for the mouse.
// Hover: the mouse moved with no button down; HoverEnd: it left the window.
struct WindowEvent {
    enum class Kind { Quit, Resized, Exposed, Minimised, Restored, TouchDown, TouchMove, TouchUp, TouchCancel, Back, Key, Hover, HoverEnd };
    Kind kind = Kind::Quit;
    float x = 0;
    float y = 0;
    // Key and Back: the engine's key code (Back: the back key, or Escape's cancel key).
    int key = 0;
};

// The player's SDL window with its OpenGL ES 2.0 context (current on the calling thread while
// the window lives), or, on the surface path, with no GL of its own. The mouse is one finger (left button), Escape and Backspace are the cancel
// key (back, unless the screen closes something with it); arrows, Enter, Space, Tab, letters and digits are keys of their own. Motion made by a
// touch screen's finger is no hover.
class SdlWindow {
public:
    // A window of 480 × 800 points times `scale`, or fitted to the screen without one. Resizable
    // and centred. nullptr, with the reason in `problem`, when SDL cannot be loaded or the
    // window or an ES 2.0 context cannot be made. Logs the present path taken.
    static std::unique_ptr<SdlWindow> create(std::optional<float> scale, PresentPath path, std::string& problem);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The window's icon from a PNG file; false (logged) when it cannot be read.
    bool setIcon(const std::string& pngFile);
    // Size of the drawing surface in pixels (the window's size on a normal screen).
    void drawableSize(int& width, int& height) const;
    // Asks for a window of `width` × `height` pixels; the resize event follows when it is done.
    void resize(int width, int height);
    // Shows the drawn frame: `damage` (pixels of the frame, origin bottom left, the frame
    // `width` × `height`) or, when `whole`, every pixel. On the surface path the frame is the
    // bound framebuffer's.
    void present(const std::vector<engine::PixelRect>& damage, bool whole, int width, int height);
    // True when the window has no GL surface: the GL draws offscreen and present() copies.
    bool presentsThroughSurface() const { return surface_ != nullptr; }
    // What the window shows on the screen, RGBA top row first, read from the X server; false,
    // with the reason in `problem`, where it cannot be read.
    bool shownPicture(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& problem) const;
    // True when swapping waits for the screen's refresh.
    bool hasVsync() const { return vsync_; }
    // True when the back buffer (or, on the surface path, the offscreen frame) still holds the
    // last frame after it is shown.
    bool keepsPicture() const { return keepsPicture_; }
    // Hands every pending event to `handle`.
    void pollEvents(const std::function<void(const WindowEvent&)>& handle);
    // Sleeps until an event arrives or `milliseconds` pass (the event stays queued).
    void waitForEvent(int milliseconds);
    // A modal message box over the window. The clicks and keys given while it is up were meant
    // for it: they are dropped when it closes, not handed to the game.
    void showMessage(const std::string& title, const std::string& text);
    // Drops the mouse, key and touch events queued so far (window and quit events stay).
    static void dropQueuedInput(const SdlLibrary& sdl);

    static constexpr int kDesignWidth = 480;
    static constexpr int kDesignHeight = 800;

private:
    explicit SdlWindow(const SdlLibrary& sdl);
    // The GL context, current; false with the reason in `problem`.
    bool openGl(std::string& problem);
    // How frames reach the window, in plain words for the log.
    const char* presentPath() const;
    // Drops the GL context and makes the window again without a GL surface.
    bool reopenForSurface(std::string& problem);
    std::optional<WindowEvent> translate(const SDL_Event& event);
    // `event`, after marking the next present whole.
    WindowEvent showingWhole(WindowEvent event);
    // Mouse point (window points) in drawable pixels.
    WindowEvent mouseEvent(WindowEvent::Kind kind, int x, int y) const;

    const SdlLibrary& sdl_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool vsync_ = false;
    bool keepsPicture_ = false;
    bool mouseDown_ = false;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<SurfacePresenter> surface_;
    // eglSwapBuffersWithDamageKHR (or its EXT twin) where the window's EGL offers it.
    void* swapWithDamage_ = nullptr;
    std::vector<int> damageRects_;
};

}  // namespace hexstars::desktop
