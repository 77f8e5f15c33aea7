#pragma once

#include "engine/scene/Node.h"
#include "engine/services/HoverHandler.h"
#include "engine/services/KeyHandler.h"
#include "engine/services/TouchHandler.h"

namespace engine {

// A full-screen node that can take touches, keys and pointer hovers. Anchor (0, 0) at position
// (0, 0), content size = the design size.
class Layer : public Node, public TouchHandler, public KeyHandler, public HoverHandler {
public:
    static Layer* create();
    // The engine's own set-up (content size = design size); subclasses call it first.
    // Returns true.
    virtual bool init();

    // Turns touch handling on or off at run time; a layer takes touches only while running.
    void acceptTouches(bool enabled);
    bool acceptsTouches() const { return touchEnabled_; }
    // Turns back-key handling on or off at run time.
    void acceptBackKey(bool enabled);
    bool acceptsBackKey() const { return keypadEnabled_; }
    // Turns pointer-hover handling on or off at run time (off by default).
    void acceptHover(bool enabled);
    bool acceptsHover() const { return hoverEnabled_; }

    // Registers with the TouchRouter; the default is priority 0, not swallowing.
    virtual void claimTouches();

    bool onTouchBegan(Touch& touch) override { return false; }
    void onTouchMoved(Touch& touch) override {}
    void onTouchEnded(Touch& touch) override {}
    void onTouchCancelled(Touch& touch) override {}
    void onBackKey() override {}
    void onHover(Point designPoint) override {}
    void onHoverEnded() override {}

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;
    ~Layer() override;

private:
    void dropTouchRegistration();
    void dropKeyRegistration();
    void dropHoverRegistration();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool touchRegistered_ = false;
    bool keyRegistered_ = false;
    bool hoverEnabled_ = false;
    bool hoverRegistered_ = false;
};

}  // namespace engine
