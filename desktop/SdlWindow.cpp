/*
 * Owns the SDL window and decides how a finished frame reaches it. create() starts SDL's video,
 * makes a hidden window, brings up GL unless the surface path was asked for, and then settles on a
 * plain GL swap, a swap with damage rectangles, or a SurfacePresenter on a window without GL.
 * present() follows that choice through surface_, swapWithDamage_ and keepsPicture_. In the other
 * direction, pollEvents() passes SDL events through translate(), which uses mouseDown_ to make the
 * mouse act as a single finger.
 */
#include "desktop/SdlWindow.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "desktop/SdlLibrary.h"
#include "desktop/SurfacePresenter.h"
#include "desktop/WindowKeys.h"
#include "desktop/X11WindowImage.h"
#include "engine/base/Log.h"
#include "engine/services/KeyCode.h"
#include "stb/stb_image.h"

namespace hexstars::desktop {

namespace {

// Share of the screen's usable area a fitted window may take.
constexpr float kScreenShare = 0.9f;

struct StbPixelsDeleter {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};
float fittedScale(const SdlLibrary& sdl) {
    SDL_Rect usable{};
    if (sdl.GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
    const float fit = std::min(static_cast<float>(usable.w) / SdlWindow::kDesignWidth,
                               static_cast<float>(usable.h) / SdlWindow::kDesignHeight);
    return std::max(0.25f, fit * kScreenShare);
}

// SDL uses these values when it makes the GL window and context, so they must be set after the
// video subsystem starts and before CreateWindow.
void requestEs2Context(const SdlLibrary& sdl) {
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl.GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl.GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    sdl.GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl.GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl.GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// A back buffer that keeps its picture through a swap lets a frame draw only what changed. EGL
// promises that where a config allows it; SDL's X11 driver would otherwise take GLX, which does
// not.
bool keepBackBuffer() {
    // Without a current EGL context, for instance under GLX, the handles are empty and the back
    // buffer counts as not kept.
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    if (!eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED)) return false;
    EGLint behaviour = 0;
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED;
}

// Finds a whole entry in a space separated list. A plain strstr would also accept a longer name
// that merely contains the word, so a hit needs the list's start or a space before it and a space
// or the end after it. A null list holds nothing.
bool hasWord(const char* list, const char* word) {
    if (!list) return false;
    const std::size_t length = std::strlen(word);
    for (const char* at = std::strstr(list, word); at; at = std::strstr(at + length, word)) {
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

// Mesa's software rasterisers: every pixel they swap is copied to the X server whole.
bool softwareRasteriser() {
    // The name is null without a current context, so create() asks only once openGl() has
    // succeeded.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "swrast");
}

// The window's swap that sends only the damaged rectangles, where its EGL offers one.
void* swapWithDamage() {
    const EGLDisplay display = eglGetCurrentDisplay();
    if (display == EGL_NO_DISPLAY) return nullptr;
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    for (const char* name : {"EGL_KHR_swap_buffers_with_damage", "EGL_EXT_swap_buffers_with_damage"}) {
        // eglGetProcAddress may return a pointer even for a function the display does not support,
        // so the extension list decides.
        if (!hasWord(extensions, name)) continue;
        // Character 4 follows the EGL_ prefix: K for KHR, E for EXT. Both functions take the same
        // arguments, so present() can call either through the KHR type.
        const bool khr = name[4] == 'K';
        auto function = eglGetProcAddress(khr ? "eglSwapBuffersWithDamageKHR" : "eglSwapBuffersWithDamageEXT");
        if (function) return reinterpret_cast<void*>(function);
    }
    return nullptr;
}

}  // namespace

SdlWindow::SdlWindow(const SdlLibrary& sdl) : sdl_(sdl) {}

std::unique_ptr<SdlWindow> SdlWindow::create(std::optional<float> scale, PresentPath path, std::string& problem) {
    const SdlLibrary* library = SdlLibrary::get(problem);
    if (!library) return nullptr;
    const SdlLibrary& sdl = *library;
    // The final 0 keeps a value the user has already set.
    setenv("SDL_VIDEO_X11_FORCE_EGL", "1", 0);
    if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = std::string("no display for the window (") + sdl.GetError() + "); try --headless";
        return nullptr;
    }
    // SDL falls back to its invisible drivers without a display; a window nobody sees would
    // wait for input for ever, so only an explicit SDL_VIDEODRIVER gets one.
    const std::string driver = sdl.GetCurrentVideoDriver() ? sdl.GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !sdl.getenv("SDL_VIDEODRIVER")) {
        // No SdlWindow exists yet whose destructor would do this.
        sdl.QuitSubSystem(SDL_INIT_VIDEO);
        problem = "no display for the window; try --headless";
        return nullptr;
    }
    // From here on an early return destroys this object, and its destructor releases what was made
    // so far and quits SDL's video.
    std::unique_ptr<SdlWindow> window(new SdlWindow(sdl));
    requestEs2Context(sdl);
    const float factor = scale ? *scale : fittedScale(sdl);
    window->width_ = static_cast<int>(std::lround(kDesignWidth * factor));
    window->height_ = static_cast<int>(std::lround(kDesignHeight * factor));
    // Hidden until the present path is settled: the window may be made again without GL.
    const Uint32 flags = (path == PresentPath::Surface ? 0 : SDL_WINDOW_OPENGL) | SDL_WINDOW_RESIZABLE |
                         SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    window->window_ = sdl.CreateWindow("Hexstars", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window->width_,
                                       window->height_, flags);
    if (!window->window_) {
        problem = std::string("the window cannot be made (") + sdl.GetError() + ")";
        return nullptr;
    }
    // Best also starts with GL, because the test below needs a current context to read the
    // renderer's name and to look for a damage swap.
    if (path != PresentPath::Surface && !window->openGl(problem)) return nullptr;
    // Only X11's window surface is known to go through shared memory without a GL of its own.
    const bool throughSurface = path == PresentPath::Surface || (path == PresentPath::Best && driver == "x11" &&
                                                                 softwareRasteriser() && !window->swapWithDamage_);
    if (throughSurface && path != PresentPath::Surface && !window->reopenForSurface(problem)) return nullptr;
    if (throughSurface) {
        // SDL would otherwise show the surface through a GL texture of its own, whole each time.
        sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // The hint must be set before the window's surface is first requested, which the presenter
        // does in present() and not in its constructor. keepsPicture_ is true because reading the
        // offscreen frame back leaves it intact.
        window->surface_ = std::make_unique<SurfacePresenter>(sdl, window->window_);
        window->keepsPicture_ = true;
    }
    sdl.ShowWindow(window->window_);
    engine::log("Window: %d x %d on SDL's %s video driver%s%s", window->width_, window->height_,
                sdl.GetCurrentVideoDriver(), window->vsync_ ? ", vsync on" : "",
                window->keepsPicture_ && !throughSurface ? ", back buffer kept" : "");
    engine::log("present: %s", window->presentPath());
    return window;
}

// surface_ is tested first, since keepsPicture_ is set on that path too.
const char* SdlWindow::presentPath() const {
    if (surface_) return "damaged rectangles through the window surface";
    if (!keepsPicture_) return "whole picture through the GL swap, copied from a kept picture";
    return swapWithDamage_ ? "damaged rectangles through the GL swap" : "whole picture through the GL swap";
}

// The context is made current first, because the swap interval, the swap behaviour and the
// extension lookup all depend on it. A refused swap interval is no failure; vsync_ just stays
// false.
bool SdlWindow::openGl(std::string& problem) {
    context_ = sdl_.GL_CreateContext(window_);
    if (!context_) {
        problem = std::string("no OpenGL ES 2.0 context for the window (") + sdl_.GetError() + ")";
        return false;
    }
    sdl_.GL_MakeCurrent(window_, context_);
    vsync_ = sdl_.GL_SetSwapInterval(1) == 0;
    keepsPicture_ = keepBackBuffer();
    swapWithDamage_ = swapWithDamage();
    return true;
}

// The context goes before the window it was made for. The fields that openGl() filled described
// the old window, so they are cleared. If the second window fails, window_ and context_ are both
// null and the destructor skips them.
bool SdlWindow::reopenForSurface(std::string& problem) {
    sdl_.GL_MakeCurrent(window_, nullptr);
    sdl_.GL_DeleteContext(context_);
    context_ = nullptr;
    sdl_.DestroyWindow(window_);
    vsync_ = false;
    keepsPicture_ = false;
    swapWithDamage_ = nullptr;
    window_ = sdl_.CreateWindow("Hexstars", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (window_) return true;
    problem = std::string("the window cannot be made (") + sdl_.GetError() + ")";
    return false;
}

// The context is deleted while its window still exists, and the last call pairs with InitSubSystem
// in create(). surface_ is destroyed after this body, when the window is gone, so its destructor
// must not use the window.
SdlWindow::~SdlWindow() {
    if (context_) sdl_.GL_DeleteContext(context_);
    if (window_) sdl_.DestroyWindow(window_);
    sdl_.QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::setIcon(const std::string& pngFile) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 makes stb expand any image to RGBA, which the pitch of width * 4 relies on. The SDL
    // surface refers to these pixels without copying them, so they are declared first and thereby
    // freed last.
    std::unique_ptr<unsigned char, StbPixelsDeleter> pixels(stbi_load(pngFile.c_str(), &width, &height, &channels, 4));
    if (!pixels) {
        engine::warn("Window: no icon, %s cannot be read", pngFile.c_str());
        return false;
    }
    std::unique_ptr<SDL_Surface, decltype(sdl_.FreeSurface)> surface(
        sdl_.CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32),
        sdl_.FreeSurface);
    if (!surface) {
        engine::warn("Window: no icon (%s)", sdl_.GetError());
        return false;
    }
    sdl_.SetWindowIcon(window_, surface.get());
    return true;
}

void SdlWindow::drawableSize(int& width, int& height) const { sdl_.GL_GetDrawableSize(window_, &width, &height); }

void SdlWindow::resize(int width, int height) { sdl_.SetWindowSize(window_, width, height); }

void SdlWindow::present(const std::vector<engine::PixelRect>& damage, bool whole, int width, int height) {
    if (surface_) {
        surface_->present(damage, whole, width, height);
        return;
    }
    // A damage swap needs the function, a back buffer that still holds the last frame outside the
    // rectangles, and at least one rectangle to name. Anything else takes the plain swap.
    if (!swapWithDamage_ || !keepsPicture_ || whole || damage.empty()) {
        sdl_.GL_SwapWindow(window_);
        return;
    }
    // EGL wants four ints per rectangle with the origin at the bottom left, as PixelRect already
    // counts, so nothing is flipped. Two rectangles give eight ints, but the count passed is 2.
    damageRects_.clear();
    for (const engine::PixelRect& rect : damage) {
        damageRects_.insert(damageRects_.end(), {rect.x, rect.y, rect.width, rect.height});
    }
    const auto swap = reinterpret_cast<PFNEGLSWAPBUFFERSWITHDAMAGEKHRPROC>(swapWithDamage_);
    // If the damage swap is refused, the frame still goes out through the plain swap.
    if (!swap(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW), damageRects_.data(),
              static_cast<EGLint>(damage.size()))) {
        sdl_.GL_SwapWindow(window_);
    }
}

bool SdlWindow::shownPicture(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& problem) const {
    return readX11WindowImage(sdl_, window_, rgba, width, height, problem);
}

void SdlWindow::waitForEvent(int milliseconds) { sdl_.WaitEventTimeout(nullptr, milliseconds); }

void SdlWindow::showMessage(const std::string& title, const std::string& text) {
    // If the box cannot be shown, its text goes to the log instead.
    if (sdl_.ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window_) != 0) {
        engine::warn("%s: %s", title.c_str(), text.c_str());
    }
    dropQueuedInput(sdl_);
}

// Pumping first brings input the system still holds into SDL's queue, so that it is flushed too.
// The ranges go by SDL's event numbers: the first spans keyboard, text and mouse events, the
// second touch and gestures. Quit and window events are numbered below both.
void SdlWindow::dropQueuedInput(const SdlLibrary& sdl) {
    sdl.PumpEvents();
    sdl.FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    sdl.FlushEvents(SDL_FINGERDOWN, SDL_MULTIGESTURE);
}

void SdlWindow::pollEvents(const std::function<void(const WindowEvent&)>& handle) {
    SDL_Event event;
    while (sdl_.PollEvent(&event)) {
        if (std::optional<WindowEvent> translated = translate(event)) handle(*translated);
    }
}

WindowEvent SdlWindow::showingWhole(WindowEvent event) {
    // The window's pixels are gone or of another size: the next frame shown sends them all.
    if (surface_) surface_->showWholeNext();
    return event;
}

// SDL gives mouse positions in window points. With a window 480 wide and a drawable 960 wide the
// factor is 2, so x = 100 becomes 200. Sizes are read anew for each event, so a resize needs no
// bookkeeping; a window size of zero gives factor 1 instead of a division by zero.
WindowEvent SdlWindow::mouseEvent(WindowEvent::Kind kind, int x, int y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    sdl_.GetWindowSize(window_, &windowWidth, &windowHeight);
    drawableSize(pixelWidth, pixelHeight);
    const float toPixelsX = windowWidth > 0 ? static_cast<float>(pixelWidth) / windowWidth : 1;
    const float toPixelsY = windowHeight > 0 ? static_cast<float>(pixelHeight) / windowHeight : 1;
    return {kind, x * toPixelsX, y * toPixelsY};
}

// Gives at most one WindowEvent; nullopt means the event is ignored. Because mouseDown_ is set by
// a press and cleared by a release or lost focus, a new TouchDown cannot start before TouchUp or
// TouchCancel has ended the last.
std::optional<WindowEvent> SdlWindow::translate(const SDL_Event& event) {
    using Kind = WindowEvent::Kind;
    switch (event.type) {
        case SDL_QUIT: return WindowEvent{Kind::Quit};
        case SDL_KEYDOWN: {
            const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            const int key = engineKeyForWindowKey(event.key.keysym.sym, event.key.repeat != 0, shift);
            if (key == 0) return std::nullopt;
            WindowEvent pressed{key == engine::kKeyBack || key == engine::kKeyCancel ? Kind::Back : Kind::Key};
            pressed.key = key;
            return pressed;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || mouseDown_) return std::nullopt;
            mouseDown_ = true;
            return mouseEvent(Kind::TouchDown, event.button.x, event.button.y);
        case SDL_MOUSEMOTION:
            if (!mouseDown_) {
                if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
                return mouseEvent(Kind::Hover, event.motion.x, event.motion.y);
            }
            return mouseEvent(Kind::TouchMove, event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONUP:
            // Drops a release whose press was not reported or was already cancelled by lost focus.
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return std::nullopt;
            mouseDown_ = false;
            return mouseEvent(Kind::TouchUp, event.button.x, event.button.y);
        case SDL_WINDOWEVENT: break;
        default: return std::nullopt;
    }
    // The other event types have returned by now, so event.window is the valid member of the
    // union.
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return showingWhole(WindowEvent{Kind::Resized});
        case SDL_WINDOWEVENT_EXPOSED: return showingWhole(WindowEvent{Kind::Exposed});
        case SDL_WINDOWEVENT_MINIMIZED: return WindowEvent{Kind::Minimised};
        case SDL_WINDOWEVENT_RESTORED: return showingWhole(WindowEvent{Kind::Restored});
        case SDL_WINDOWEVENT_LEAVE: return WindowEvent{Kind::HoverEnd};
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release may go to another window, so a held touch ends here as cancelled.
            if (!mouseDown_) return std::nullopt;
            mouseDown_ = false;
            return WindowEvent{Kind::TouchCancel};
        default: return std::nullopt;
    }
}

}  // namespace hexstars::desktop
