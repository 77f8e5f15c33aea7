/*
 * Schedules a single call from init that asks the scene manager for the main scene half a second
 * later; sceneManager is set only after create returns, so it is tested when the call fires.
 */
#include "Classes/screens/FlowLoadLayer.h"

#include <memory>

#include "Classes/app/SceneManager.h"

namespace hexstars {

namespace {
constexpr float kPauseSeconds = 0.5f;
}

FlowLoadLayer* FlowLoadLayer::create() {
    auto* layer = new FlowLoadLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool FlowLoadLayer::init() {
    if (!engine::Layer::init()) return false;
    once([this](float dt) { goToMenuLayer(dt); }, "goToMenuLayer", kPauseSeconds);
    return true;
}

void FlowLoadLayer::goToMenuLayer(float) {
    if (sceneManager) sceneManager->goToMainScene();
}

}  // namespace hexstars
