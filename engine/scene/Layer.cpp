/*
 * Connects a node to the touch, key and hover routers while it is running. For each kind of input
 * one flag holds what was asked for and another whether a registration is in place. The accept
 * functions act at once on a running layer; otherwise onEnter() registers later from the first
 * flag, and onExit() withdraws whatever is registered.
 */
#include "engine/scene/Layer.h"

#include "engine/services/FrameServices.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    layer->init();
    return autoreleased(layer);
}

Layer::~Layer() {
    // The routers belong to FrameServices, so once it is gone there is nothing to withdraw from.
    if (!FrameServices::isAlive()) return;
    dropTouchRegistration();
    dropKeyRegistration();
    dropHoverRegistration();
}

bool Layer::init() {
    setAnchorPoint({0, 0});
    setPosition({0, 0});
    setContentSize(FrameServices::shared().view().designSize());
    return true;
}

void Layer::claimTouches() {
    FrameServices::shared().touchRouter().addHandler(this, 0, false, this);
}

void Layer::acceptTouches(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // Outside a running tree only the wish is stored, and onEnter() acts on it.
    if (!isRunning()) return;
    if (enabled) {
        claimTouches();
        touchRegistered_ = true;
    } else {
        dropTouchRegistration();
    }
}

void Layer::acceptBackKey(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        FrameServices::shared().keyRouter().addHandler(this, this);
        keyRegistered_ = true;
    } else {
        dropKeyRegistration();
    }
}

void Layer::acceptHover(bool enabled) {
    if (enabled == hoverEnabled_) return;
    hoverEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        FrameServices::shared().hoverRouter().addHandler(this, this);
        hoverRegistered_ = true;
    } else {
        dropHoverRegistration();
    }
}

void Layer::onEnter() {
    // The second flag prevents a double registration. This runs before Node::onEnter() enters the
    // children, so a layer registers ahead of the layers inside it.
    if (touchEnabled_ && !touchRegistered_) {
        claimTouches();
        touchRegistered_ = true;
    }
    if (keypadEnabled_ && !keyRegistered_) {
        FrameServices::shared().keyRouter().addHandler(this, this);
        keyRegistered_ = true;
    }
    if (hoverEnabled_ && !hoverRegistered_) {
        FrameServices::shared().hoverRouter().addHandler(this, this);
        hoverRegistered_ = true;
    }
    Node::onEnter();
}

void Layer::onExit() {
    dropTouchRegistration();
    dropKeyRegistration();
    dropHoverRegistration();
    Node::onExit();
}

void Layer::dropTouchRegistration() {
    // Makes repeated calls harmless, as when onExit() has already withdrawn the layer and the
    // destructor asks again.
    if (!touchRegistered_) return;
    FrameServices::shared().touchRouter().removeHandler(this);
    touchRegistered_ = false;
}

void Layer::dropKeyRegistration() {
    if (!keyRegistered_) return;
    FrameServices::shared().keyRouter().removeHandler(this);
    keyRegistered_ = false;
}

void Layer::dropHoverRegistration() {
    if (!hoverRegistered_) return;
    FrameServices::shared().hoverRouter().removeHandler(this);
    hoverRegistered_ = false;
}

}  // namespace engine
