#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/app/InstalledHost.h"
#include "engine/director/FrameClock.h"

namespace engine {
class GlRenderer;
}

namespace hexstars {

// What the renderer class's natives do, on the host's GL rendering thread: the GLES2 renderer
// of the GL context the host made current, the frame clock, input and lifecycle handed to the
// engine. One for the process.
class RendererHost {
public:
    static RendererHost& shared();

    ~RendererHost();

    // Asset folder on the file system (the host's extracted assets); set before the first
    // surface.
    void setAssetRoot(const std::string& folder);
    // File the engine's settings store keeps its values in (in the app's private storage);
    // set before the first surface.
    void setSettingsFile(const std::string& path);

    // The host's surface (re)created, `width` x `height` pixels, its GL context current on this
    // thread. The first call starts the game; a later one moves the GL resources to the new
    // context. Without a current context frames are stepped but not drawn.
    void surfaceCreated(int width, int height);
    // The surface changed size (pixels); the design area stays letterboxed in it.
    void surfaceChanged(int width, int height);
    // One frame stamped `frameTimeNanos` (monotonic clock): steps the director by the time
    // since the previous frame and draws. Nothing before the first surface or while paused.
    // Returns the nanoseconds after which the next frame is due: 0 for at once, a positive delay
    // when nothing changes before it (the host may sleep until then). A frame after such a
    // sleep first steps, undrawn, the frames slept through at the frame interval, so timers
    // fire in the frame they would have; input that woke the host early waits for the drawn
    // frame. Every frame drawn is drawn whole: the host's surface shows a new buffer after each.
    std::int64_t drawFrame(std::int64_t frameTimeNanos);

    // Touches in surface pixels (origin top left), delivered with the next frame.
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id);
    // True when the game takes the key: the back key, and with the settings store's
    // "keyboard_play" non-zero also arrows, Enter, Space, Tab, letters and digits (a letter or
    // digit with `shift` as the shifted key). It is delivered with the next frame.
    bool keyDown(int keyCode, bool shift = false);

    // The activity went to the background / came back: the app's lifecycle handlers.
    void pause();
    void resume();

    // The renderer drawing the frames; none before a surface with a GL context.
    engine::GlRenderer* renderer() const { return renderer_.get(); }

private:
    RendererHost() = default;
    void makeRendererForCurrentContext();

    // Steps the frames slept through since the last drawn frame (at most the promised ones).
    void stepSleptFrames(std::int64_t frameTimeNanos, double interval);
    // The delay to answer after a frame, and the frames it promises to leave unchanged.
    std::int64_t promiseQuiet(std::int64_t frameTimeNanos, double interval);

    std::unique_ptr<engine::GlRenderer> renderer_;
    // The renderer installed for the game, after it so that it goes first.
    InstalledHost surface_;
    // The folders handed over: copied in, nothing to take back.
    InstalledHost assetRoot_;
    InstalledHost settingsFile_;
    engine::FrameClock clock_;
    // The last frame's time and how many frames after it the answered delay covers (0: none).
    std::int64_t lastFrameNanos_ = 0;
    long quietFrames_ = 0;
};

}  // namespace hexstars
