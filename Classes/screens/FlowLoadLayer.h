#pragma once

#include "engine/scene/Layer.h"

namespace hexstars {

class SceneManager;

// The loading scene's layer: shows nothing, takes no input, and 0.5 s after it starts running
// asks for the main menu.
class FlowLoadLayer : public engine::Layer {
public:
    // The layer with its set-up run, or none when set-up fails. Auto-released.
    static FlowLoadLayer* create();

    bool init() override;
    // The scheduled hand-over to the main menu; the elapsed time is ignored.
    void goToMenuLayer(float dt);

    // Set by the scene manager right after creation.
    SceneManager* sceneManager = nullptr;

protected:
    FlowLoadLayer() = default;
};

}  // namespace hexstars
