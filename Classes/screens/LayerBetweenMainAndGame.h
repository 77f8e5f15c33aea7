#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace hexstars {

class SceneManager;

// The level intro: slides in the level number, the target caption and the target score,
// holds them, and 2.5 s after entering hands over to the game scene. Takes no input.
class LayerBetweenMainAndGame : public engine::Layer {
public:
    // The layer with its set-up run (background, stars, star timer), or none when set-up
    // fails. Auto-released. The scene manager then sets the level, manager and flag and calls
    // initString.
    static LayerBetweenMainAndGame* create();

    bool init() override;
    // Builds the three texts for `mapNumber` and starts the timeline.
    void initString();
    // Every 2.0 s: moves four stars (picked at random, repeats allowed); the time is ignored.
    void updateStarPosition(float dt);
    // End of the timeline: the game scene for this level and flag, no transition.
    void CallFuncBetweenLayerOver(engine::Node* node, void* data);

    // Set by the scene manager right after creation.
    SceneManager* sceneManager = nullptr;
    engine::Size visibleSize;
    engine::Point visibleOrigin;
    // Children of the background sprite, owned by the scene graph.
    std::array<engine::Sprite*, 10> stars{};
    // Level index about to be played, from 0 (shown as mapNumber + 1).
    int mapNumber = 0;
    // Handed on to the game scene: true deals a new board, false restores the saved one.
    bool newBoard = true;
    // The three texts, children of this layer (none before initString).
    engine::Label* levelLabel = nullptr;
    engine::Label* captionLabel = nullptr;
    engine::Label* targetLabel = nullptr;

protected:
    LayerBetweenMainAndGame() = default;
};

}  // namespace hexstars
