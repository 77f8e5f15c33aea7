#include "desktop/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "stb/stb_image.h"

namespace hexstars::desktop {

namespace {

// Share of the screen's usable area a fitted window may take.
constexpr float kScreenShare = 0.9f;

struct StbPixelsDeleter {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

float fittedScale() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
    const float fit = std::min(static_cast<float>(usable.w) / SdlWindow::kDesignWidth,
                               static_cast<float>(usable.h) / SdlWindow::kDesignHeight);
    return std::max(0.25f, fit * kScreenShare);
}

void requestEs2Context() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(std::optional<float> scale, std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = std::string("no display for the window (") + SDL_GetError() + "); try --headless";
        return nullptr;
    }
    // SDL falls back to its invisible drivers without a display; a window nobody sees would
    // wait for input for ever, so only an explicit SDL_VIDEODRIVER gets one.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        problem = "no display for the window; try --headless";
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    requestEs2Context();
    const float factor = scale ? *scale : fittedScale();
    const int width = static_cast<int>(std::lround(kDesignWidth * factor));
    const int height = static_cast<int>(std::lround(kDesignHeight * factor));
    window->window_ = SDL_CreateWindow("Hexstars", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window_) {
        problem = std::string("the window cannot be made (") + SDL_GetError() + ")";
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        problem = std::string("no OpenGL ES 2.0 context for the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    window->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    engine::log("Window: %d x %d on SDL's %s video driver%s", width, height, SDL_GetCurrentVideoDriver(),
                window->vsync_ ? ", vsync on" : "");
    return window;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::setIcon(const std::string& pngFile) {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<unsigned char, StbPixelsDeleter> pixels(stbi_load(pngFile.c_str(), &width, &height, &channels, 4));
    if (!pixels) {
        engine::log("Window: no icon, %s cannot be read", pngFile.c_str());
        return false;
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        engine::log("Window: no icon (%s)", SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window_, surface.get());
    return true;
}

void SdlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::waitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void SdlWindow::showMessage(const std::string& title, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window_) != 0) {
        engine::log("%s: %s", title.c_str(), text.c_str());
    }
}

void SdlWindow::pollEvents(const std::function<void(const WindowEvent&)>& handle) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (std::optional<WindowEvent> translated = translate(event)) handle(*translated);
    }
}

WindowEvent SdlWindow::mouseEvent(WindowEvent::Kind kind, int x, int y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    drawableSize(pixelWidth, pixelHeight);
    const float toPixelsX = windowWidth > 0 ? static_cast<float>(pixelWidth) / windowWidth : 1;
    const float toPixelsY = windowHeight > 0 ? static_cast<float>(pixelHeight) / windowHeight : 1;
    return {kind, x * toPixelsX, y * toPixelsY};
}

std::optional<WindowEvent> SdlWindow::translate(const SDL_Event& event) {
    using Kind = WindowEvent::Kind;
    switch (event.type) {
        case SDL_QUIT: return WindowEvent{Kind::Quit};
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 && isBackKey(event.key.keysym.sym)) return WindowEvent{Kind::Back};
            return std::nullopt;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || mouseDown_) return std::nullopt;
            mouseDown_ = true;
            return mouseEvent(Kind::TouchDown, event.button.x, event.button.y);
        case SDL_MOUSEMOTION:
            if (!mouseDown_) return std::nullopt;
            return mouseEvent(Kind::TouchMove, event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return std::nullopt;
            mouseDown_ = false;
            return mouseEvent(Kind::TouchUp, event.button.x, event.button.y);
        case SDL_WINDOWEVENT: break;
        default: return std::nullopt;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowEvent{Kind::Resized};
        case SDL_WINDOWEVENT_MINIMIZED: return WindowEvent{Kind::Minimised};
        case SDL_WINDOWEVENT_RESTORED: return WindowEvent{Kind::Restored};
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!mouseDown_) return std::nullopt;
            mouseDown_ = false;
            return WindowEvent{Kind::TouchCancel};
        default: return std::nullopt;
    }
}

}  // namespace hexstars::desktop
