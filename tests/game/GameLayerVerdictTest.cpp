#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "tests/game/SceneFixture.h"

namespace hexstars::test {
namespace {

// Ten lone stars on the bottom row: no group, so the end sequence starts when they have landed.
const BoardRows kTenLoneStars = {"", "", "", "", "", "", "", "", "", "1212121212"};

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The layer's children drawn after `banner` (the layer's drawing order) whose boxes overlap it.
std::vector<std::string> drawnOver(GameLayer& layer, engine::Node* banner) {
    std::vector<std::string> over;
    bool after = false;
    for (engine::Node* child : layer.children()) {
        if (child == banner) {
            after = true;
            continue;
        }
        if (!after || !child->isVisible()) continue;
        // A menu draws nothing of its own: its items, placed in the layer's coordinates, do.
        std::vector<engine::Node*> drawn{child};
        if (dynamic_cast<engine::Menu*>(child)) drawn = child->children();
        for (engine::Node* node : drawn) {
            if (!overlap(node->bounds(), banner->bounds())) continue;
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            over.push_back(sprite ? texturePath(sprite) : typeid(*node).name());
        }
    }
    return over;
}

struct VerdictCase {
    const char* name;
    int savedScore;
    const char* picture;
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class GameLayerVerdict : public SceneTest, public testing::WithParamInterface<VerdictCase> {};

// The banner drops from above the screen to the middle over 1 s, through the top bar and onto
// the board's upper rows: nothing of either is drawn over it on the way.
TEST_P(GameLayerVerdict, BannerIsDrawnAboveTheTopBarAndTheBoard) {
    const VerdictCase& c = GetParam();
    GameLayer* layer = resume(kTenLoneStars, 0, c.savedScore);
    engine::Sprite* banner = nullptr;
    for (int frame = 0; frame < 600 && banner == nullptr; ++frame) {
        harness.frames(1);
        banner = GameHarness::findSprite(layer, c.picture);
    }
    ASSERT_NE(banner, nullptr) << c.name << ": no verdict";
    for (int frame = 0; frame < 60; frame += 5) {
        harness.frames(5);
        EXPECT_EQ(drawnOver(*layer, banner), std::vector<std::string>{})
            << c.name << " at y " << banner->position().y << ": drawn over the banner";
    }
}

INSTANTIATE_TEST_SUITE_P(Verdicts, GameLayerVerdict,
                         testing::Values(VerdictCase{"level passed", 1000, "pic/win.png"},
                                         VerdictCase{"game over", 0, "pic/fail.png"}),
                         [](const testing::TestParamInfo<VerdictCase>& info) { return info.index == 0 ? "Won" : "Lost"; });

}  // namespace
}  // namespace hexstars::test
