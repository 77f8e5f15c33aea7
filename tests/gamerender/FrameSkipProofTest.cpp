#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/game/BoardRules.h"
#include "Classes/game/GameLayer.h"
#include "Classes/screens/MainLayer.h"
#include "engine/director/Director.h"
#include "engine/effects/ParticleSystem.h"
#include "tests/gamerender/GameRenderFixture.h"

namespace hexstars::test {
namespace {

constexpr engine::Point kNewGame{240, 260};
constexpr engine::Point kMagicButton{400, 700};
constexpr engine::Point kRefreshButton{400, 630};
constexpr engine::Point kFirstPickerColour{120, 538};

engine::Point cellPoint(int row, int col) {
    const float x = (static_cast<float>(col) + 0.5f) * board::kColumnPitch + (row % 2 == 0 ? board::kEvenRowShift : 0.0f);
    return {x, board::kRowPitch * static_cast<float>(row) + board::kRowPitch / 2};
}

// What the window shows after each stepped frame: a drawn frame, or the last one drawn when
// the step drew nothing (the offscreen target, like a window not swapped, keeps it).
struct Showing {
    std::vector<std::size_t> hashes;
    std::vector<std::string> moments;
    unsigned long drawn = 0;
    unsigned long stepped = 0;
    long pixelsDrawn = 0;
};

// A fresh install played as a person would, through everything that moves: the loading
// screen's cross-fade, the menu's turning light, the level intro's transition, the deal, the
// tutorial's magic star with the colour picker, pops with their bursts and points, a refresh,
// a window resized in the middle of a fall, a surface lost in the middle of a pop, and the
// cross-fade back to the menu. Run once with every frame drawn whole and once skipping unchanged
// ones and drawing only the changed part of the others; every frame shown must be the same,
// pixel for pixel.
class FrameSkipProofTest : public GameRenderTest {
protected:
    // `surfaceKeeps`: the changed parts are drawn straight into the offscreen target (as into a
    // preserved back buffer) instead of a kept copy shown each frame.
    Showing play(bool drawEveryFrame, bool surfaceKeeps = false) {
        Showing showing;
        engine::ParticleSystem::restartSeeds();
        remakeRenderer();
        boot(480, 800);
        engine::Director& director = engine::Director::shared();
        director.setDrawEveryFrame(drawEveryFrame);
        director.setSurfaceKeepsPicture(surfaceKeeps);
        auto frames = [&](int n, const char* moment) {
            for (int i = 0; i < n; ++i) {
                const unsigned long drawnBefore = engine::Director::shared().framesDrawn();
                game().frames(1);
                if (engine::Director::shared().framesDrawn() != drawnBefore) {
                    showing.pixelsDrawn += renderer().lastFrameStats().pixelsDrawn;
                }
                const Frame frame = read();
                showing.hashes.push_back(std::hash<std::string_view>{}(
                    std::string_view(reinterpret_cast<const char*>(frame.rgba.data()), frame.rgba.size())));
                showing.moments.push_back(moment);
            }
        };
        auto tap = [&](engine::Point point, const char* moment) {
            game().down(point.x, point.y);
            game().up(point.x, point.y);
            frames(1, moment);
        };

        frames(330, "loading, cross-fade, menu settling");
        tap(kNewGame, "new game tapped");
        frames(420, "intro transition, deal, tutorial");
        GameLayer* layer = game().layer<GameLayer>();
        EXPECT_NE(layer, nullptr) << "the game scene runs after the intro";
        tap(kMagicButton, "tutorial: magic star button");
        frames(60, "picker opening");
        EXPECT_TRUE(layer && layer->magicMode && layer->pickerMenu) << "the tutorial's picker is open";
        tap(kFirstPickerColour, "picker colour");
        frames(60, "picker closing");
        tap(cellPoint(0, 0), "magic star on a cell");
        frames(180, "tutorial ending");
        for (int col = 0; col < 4; ++col) {
            tap(cellPoint(1, col), "select");
            frames(6, "selected");
            tap(cellPoint(1, col), "pop");
            frames(col == 1 ? 20 : 100, "pop animating");
            if (col == 1) {
                resizeWindow(600, 900);
                frames(40, "resized mid-fall");
                resizeWindow(480, 800);
                frames(40, "resized back");
            }
        }
        tap(kRefreshButton, "refresh");
        frames(200, "refresh animating");
        tap(cellPoint(2, 2), "select after refresh");
        frames(6, "selected");
        tap(cellPoint(2, 2), "pop after refresh");
        frames(10, "pop animating");
        loseSurface();
        frames(120, "after the lost surface");
        game().back();
        frames(240, "back to the menu");
        EXPECT_NE(game().layer<MainLayer>(), nullptr) << "the main menu runs again";
        showing.drawn = director.framesDrawn();
        showing.stepped = static_cast<unsigned long>(director.frameCount());
        director.setDrawEveryFrame(false);
        director.setSurfaceKeepsPicture(false);
        return showing;
    }
};

TEST_F(FrameSkipProofTest, EveryFrameShownEqualsTheFullyDrawnOne) {
    const Showing reference = play(true);
    EXPECT_EQ(reference.drawn, reference.stepped) << "the reference draws every frame";
    const struct {
        const char* how;
        bool surfaceKeeps;
    } ways[] = {{"through a kept copy", false}, {"straight into the kept surface", true}};
    for (const auto& way : ways) {
        const Showing skipping = play(false, way.surfaceKeeps);
        ASSERT_EQ(reference.hashes.size(), skipping.hashes.size()) << way.how;
        ASSERT_EQ(reference.stepped, skipping.stepped) << way.how;
        int differing = 0;
        for (std::size_t i = 0; i < reference.hashes.size(); ++i) {
            if (reference.hashes[i] == skipping.hashes[i]) continue;
            if (++differing <= 5) {
                ADD_FAILURE() << way.how << ": frame " << i + 1 << " (" << skipping.moments[i] << ") differs";
            }
        }
        EXPECT_EQ(differing, 0) << way.how << ": frames shown that differ from a full redraw";
        EXPECT_LT(skipping.drawn, skipping.stepped * 9 / 10)
            << way.how << ": skipping drew " << skipping.drawn << " of " << skipping.stepped << " frames";
        EXPECT_LT(skipping.pixelsDrawn, reference.pixelsDrawn / 2)
            << way.how << ": drew " << skipping.pixelsDrawn << " pixels, a full redraw " << reference.pixelsDrawn;
        RecordProperty(way.surfaceKeeps ? "pixelsDrawnOnSurface" : "pixelsDrawnKeptCopy",
                       static_cast<int>(skipping.pixelsDrawn / 1000));
        RecordProperty("framesDrawn", static_cast<int>(skipping.drawn));
        RecordProperty("framesStepped", static_cast<int>(skipping.stepped));
    }
}

}  // namespace
}  // namespace hexstars::test
