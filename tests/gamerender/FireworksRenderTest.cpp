#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Classes/game/GameLayer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "tests/gamerender/GameRenderFixture.h"

namespace hexstars::test {
namespace {

using FireworksRenderTest = GameRenderTest;

// A level won at its end: ten lone stars on the bottom row and a saved score at the target.
// A tenth of a second into the fireworks, drawn once with them and once without: where they
// change the picture they light it up, and their dense middles glow to near white, as light
// does (drawn over instead, the preset's warm colours sat on the sky as dull orange-brown).
TEST_F(FireworksRenderTest, LevelPassedFireworksLightUpTheSky) {
    boot(480, 800);
    game().host().putBool("notFirstRun", true);
    game().host().putBool("haveMap", true);
    std::vector<int> cells(110, 0);
    for (int col = 0; col < 10; ++col) cells[col] = 1 + col % 2;
    game().host().putInts("currMap", cells);
    game().host().putInt("score", 1000);
    GameLayer* layer = game().goToGame(0, false);
    ASSERT_NE(layer, nullptr);
    for (int frame = 0; frame < 600 && GameHarness::findSprite(layer, "pic/win.png") == nullptr; frame += 6) fastForward(6);
    ASSERT_NE(GameHarness::findSprite(layer, "pic/win.png"), nullptr) << "the level was not won";
    game().frames(6);

    std::vector<engine::ParticleSystem*> fireworks = GameHarness::findAll<engine::ParticleSystem>(layer);
    // The end sequence's bursts of the cleared stars may still be in flight; they are left out.
    std::erase_if(fireworks, [](engine::ParticleSystem* system) {
        return system->texture() == nullptr || system->texture()->path() != "pic/snow.png";
    });
    ASSERT_EQ(fireworks.size(), 3u);
    const Frame with = read();
    for (engine::ParticleSystem* system : fireworks) system->setVisible(false);
    const Frame without = drawNow();
    save(with, "fireworks");

    long changed = 0, lighter = 0;
    double brightest = 0;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            const Rgba lit = with.at(x, y);
            const Rgba sky = without.at(x, y);
            if (lit.distance(sky) <= 16) continue;
            ++changed;
            lighter += lit.luma() > sky.luma() ? 1 : 0;
            brightest = std::max(brightest, lit.luma());
        }
    }
    ASSERT_GT(changed, 300) << "the fireworks drew (almost) nothing";
    EXPECT_GT(static_cast<double>(lighter) / changed, 0.99) << "the fireworks darkened the picture somewhere";
    EXPECT_GT(brightest, 235) << "no spark glows near white";
}

}  // namespace
}  // namespace hexstars::test
