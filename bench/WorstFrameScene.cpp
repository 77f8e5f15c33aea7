#include "bench/WorstFrameScene.h"

#include <cstdio>

#include "Classes/game/BoardRules.h"
#include "Classes/game/GameLayer.h"
#include "Classes/game/Star.h"
#include "Classes/host/Globals.h"

namespace hexstars::bench {
namespace {

// The deal's last move ends after 3.1 s and the top bar then fades in for 2 s.
constexpr double kDealAndTopBarSeconds = 5.5;
// The selection's bob (0.2 s) and the group text's pulse (0.1 s) finish within this.
constexpr int kSelectionFrames = 15;

// Colours 2-5 in a pattern where no two neighbours match (each neighbour offset moves the
// index by 1, 2 or 3 modulo 4).
int patternColour(int row, int col) { return 2 + (row * 2 + col) % 4; }

}  // namespace

WorstFrameScene::WorstFrameScene() {
    test::HarnessOptions options;
    options.freshInstall = false;
    harness_ = std::make_unique<test::GameHarness>(options);
    harness_->host().putBool("notFirstRun", true);
    harness_->launch();
}

WorstFrameScene::~WorstFrameScene() = default;

void WorstFrameScene::prepare(bool select) {
    HAVESOUND = true;
    CONTINUESCORE = 0;
    harness_->host().putInt("maxScore", 0);
    layer_ = harness_->goToGame(0, true);
    harness_->advance(kDealAndTopBarSeconds);
    if (!layer_ || !select) return;
    recolour();
    const engine::Point at = groupPoint();
    harness_->tap(at);
    harness_->frames(kSelectionFrames);
}

void WorstFrameScene::recolour() {
    for (int row = 0; row < board::kRows; ++row) {
        for (int col = 0; col < board::kCols; ++col) {
            const int colour = row < kGroupRows ? 1 : patternColour(row, col);
            layer_->starMap[row][col] = colour;
            Star* star = layer_->starGrid[board::cellIndex(row, col)];
            if (!star) continue;
            char path[32];
            std::snprintf(path, sizeof path, "pic/s%d.png", colour);
            star->setType(colour);
            star->setTexture(path);
        }
    }
}

engine::Point WorstFrameScene::groupPoint() const {
    const Star* star = layer_->starGrid[board::cellIndex(0, 0)];
    const engine::Size size = star ? star->contentSize() : engine::Size{};
    const engine::Point corner = board::restingPosition(0, 0, layer_->visibleOrigin);
    return {corner.x + size.width / 2, corner.y + size.height / 2};
}

void WorstFrameScene::popTap() {
    const engine::Point at = groupPoint();
    harness_->down(at.x, at.y);
    harness_->up(at.x, at.y);
}

bool WorstFrameScene::popped() const {
    if (!layer_) return false;
    int groupLeft = 0;
    for (int row = 0; row < kGroupRows; ++row) {
        for (int col = 0; col < board::kCols; ++col) groupLeft += layer_->starMap[row][col] == 1 ? 1 : 0;
    }
    return groupLeft == 0;
}

}  // namespace hexstars::bench
