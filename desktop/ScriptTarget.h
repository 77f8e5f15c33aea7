#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace hexstars::desktop {

// What a script drives: the player, or a fake in tests.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    // One frame of 1/60 s (none is stepped while the game is in the background); false when
    // the player is to end (the game asked to exit, the window was closed).
    virtual bool stepFrame() = 0;
    // Touch id 0 at a design point (origin bottom left), delivered with the next frame.
    virtual void queueTouchDown(engine::Point designPoint) = 0;
    virtual void queueTouchMove(engine::Point designPoint) = 0;
    virtual void queueTouchUp(engine::Point designPoint) = 0;
    // The back key, delivered with the next frame.
    virtual void queueBack() = 0;
    // A key (the engine's key code) / the pointer over a design point with no touch down,
    // delivered with the next frame.
    virtual void queueKey(int key) = 0;
    virtual void queueHover(engine::Point designPoint) = 0;
    // The host's lifecycle calls, at once.
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Resizes the window to `width` × `height` pixels (at once; the game hears of it with the
    // next frame); false with the reason in `problem` when there is no window.
    virtual bool resizeWindow(int width, int height, std::string& problem) = 0;
    // Writes a PNG of the current picture as `name`; false with the reason in `problem`.
    virtual bool screenshot(const std::string& name, std::string& problem) = 0;
    // Writes one state line; false with the reason in `problem`.
    virtual bool writeState(std::string& problem) = 0;
};

}  // namespace hexstars::desktop
