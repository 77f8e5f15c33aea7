#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "tests/support/GameHarness.h"

namespace hexstars {
class GameLayer;
}

namespace hexstars::bench {

// The heaviest moment of play, on the launched game: a dealt board whose four bottom rows are
// recoloured into one group of 44 stars (no two other neighbours share a colour), selected, and
// then popped with the player's second tap. The pop makes a burst of particles per star, sets
// every other star falling with its step animations, and starts the points pop-up, the praise,
// the target banner and the score counter (counting a new best, the dearest case).
class WorstFrameScene {
public:
    static constexpr int kGroupRows = 4;
    // Frames the pop's animations last (the longest is a fall step: 0.4 s + 1.2 s).
    static constexpr int kPopFrames = 96;
    static constexpr float kFrame = test::GameHarness::kFrame;

    // Launches the game on the harness (null renderer) with the tutorial already seen.
    WorstFrameScene();
    ~WorstFrameScene();

    // A new game scene: the deal landed, the top bar faded in and every call-back of the deal
    // run. `select` also recolours the board and selects the group, ready for popTap().
    // Steps its frames with whatever renderer the director has.
    void prepare(bool select);
    // Queues the popping tap; the next frame stepped pops the group.
    void popTap();
    // True when the last pop removed the whole group (the board looked as planned).
    bool popped() const;

    GameLayer* layer() const { return layer_; }
    test::GameHarness& harness() { return *harness_; }

private:
    void recolour();
    engine::Point groupPoint() const;

    std::unique_ptr<test::GameHarness> harness_;
    GameLayer* layer_ = nullptr;
};

}  // namespace hexstars::bench
