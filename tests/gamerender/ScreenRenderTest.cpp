#include <gtest/gtest.h>

#include <string>

#include "Classes/screens/LayerBetweenMainAndGame.h"
#include "Classes/screens/MainLayer.h"
#include "engine/director/Transition.h"
#include "engine/scene/Sprite.h"
#include "tests/gamerender/GameRenderFixture.h"

namespace hexstars::test {
namespace {

// Frames the main menu's score panel and light take to fade in once its touch is on.
constexpr int kMenuFadeFrames = 90;
// Design points of the hills picture along the menu's bottom edge.
constexpr float kBottomPictureHeight = 200;
// Frames of the level intro's transition (tiles turning off over 0.8 s).
constexpr int kIntroTransitionFrames = 48;

class ScreenRenderTest : public GameRenderTest {
protected:
    // Boots at the window size and steps through the loading scene and the cross-fade until
    // the main menu is settled: its buttons in place and touch on, its fades done. Only the
    // last frames are drawn.
    MainLayer* bootToSettledMenu(int width, int height) {
        boot(width, height);
        for (int frame = 0; frame < 600; ++frame) {
            MainLayer* menu = game().layer<MainLayer>();
            if (menu && menu->acceptsTouches()) {
                fastForward(kMenuFadeFrames);
                game().frames(2);
                return menu;
            }
            fastForward(1);
        }
        return nullptr;
    }
};

struct WindowCase {
    int width;
    int height;
    const char* name;
};

class MenuLetterboxTest : public ScreenRenderTest, public testing::WithParamInterface<WindowCase> {};

// The main menu letterboxed: every pixel outside the viewport is black, and the design
// area is whole: no pixel of its outermost rows and columns is black, and where nothing else
// is drawn over them they show the background picture's colours.
TEST_P(MenuLetterboxTest, BordersAreBlackAndTheDesignAreaIsWhole) {
    const WindowCase window = GetParam();
    MainLayer* menu = bootToSettledMenu(window.width, window.height);
    ASSERT_NE(menu, nullptr) << "the main menu did not settle";
    const Frame frame = read();
    save(frame, std::string("menu_") + window.name);
    const PixelRect viewport = viewportPixels();
    ASSERT_GT(viewport.right - viewport.left, 0);

    long litOutside = 0;
    for (int y = 0; y < frame.height; ++y) {
        const int yUp = frame.height - 1 - y;
        for (int x = 0; x < frame.width; ++x) {
            const bool inside = x >= viewport.left && x < viewport.right && yUp >= viewport.bottom && yUp < viewport.top;
            if (!inside && !frame.at(x, y).isBlack()) ++litOutside;
        }
    }
    EXPECT_EQ(litOutside, 0) << window.name << ": border pixels that are not black";

    // The outermost pixel rows and columns of the viewport, walked in design points. Above the
    // bottom picture (200 points high) the edge shows the background picture itself.
    long blackEdge = 0, backgroundSamples = 0, backgroundEdge = 0;
    auto probeEdge = [&](engine::Point design) {
        const Rgba drawn = atDesign(frame, design);
        if (drawn.isBlack()) ++blackEdge;
        if (design.y < kBottomPictureHeight) return;
        const Rgba picture = texel("pic/mainbackS.png", static_cast<int>(design.x), 799 - static_cast<int>(design.y));
        ++backgroundSamples;
        if (drawn.distance(picture) <= 24) ++backgroundEdge;
    };
    for (float x = 0.25f; x < 480; x += 1) {
        probeEdge({x, 0.25f});
        probeEdge({x, 799.75f});
    }
    for (float y = 0.25f; y < 800; y += 1) {
        probeEdge({0.25f, y});
        probeEdge({479.75f, y});
    }
    EXPECT_EQ(blackEdge, 0) << window.name << ": black pixels on the edge of the design area (cut or not drawn)";
    // A few decorative stars may lie over the edge.
    EXPECT_GT(static_cast<double>(backgroundEdge) / backgroundSamples, 0.9)
        << window.name << ": the edge mostly does not show the background";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, MenuLetterboxTest,
                         testing::Values(WindowCase{480, 800, "480x800"}, WindowCase{1080, 1920, "1080x1920"},
                                         WindowCase{800, 800, "800x800"}),
                         [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// New game on the main menu: half-way through the transition the frame is neither the menu
// before it nor the intro after it; its last frames come to the intro drawn alone, and it ends
// with the intro running.
TEST_F(ScreenRenderTest, LevelIntroTransitionMixesTheScreensAndEndsOnTheIntro) {
    ASSERT_NE(bootToSettledMenu(480, 800), nullptr) << "the main menu did not settle";
    const Frame menuStill = read();
    save(menuStill, "intro_before");

    game().tap(240, 260);  // new game
    ASSERT_TRUE(game().isTransitioning()) << "new game did not start the intro's transition";
    game().frames(kIntroTransitionFrames / 2 - 1);
    ASSERT_TRUE(game().isTransitioning());
    const Frame halfWay = read();
    save(halfWay, "intro_transition_half");

    Frame lastMixed;
    Frame introAloneThen;
    for (int frames = 0; frames < 2 * kIntroTransitionFrames; ++frames) {
        game().frames(1);
        auto* transition = dynamic_cast<engine::Transition*>(game().runningScene());
        if (!transition) break;
        lastMixed = read();
        introAloneThen = drawNow(transition->incoming());
    }
    ASSERT_FALSE(game().isTransitioning()) << "the transition did not end";
    ASSERT_NE(game().layer<LayerBetweenMainAndGame>(), nullptr) << "the transition did not end on the level intro";
    const Frame introStill = read();
    save(introStill, "intro_after");
    save(lastMixed, "intro_transition_last");

    EXPECT_GT(halfWay.differingShare(menuStill), 0.05) << "half-way still shows the menu";
    EXPECT_GT(halfWay.differingShare(introStill), 0.05) << "half-way already shows the intro";
    EXPECT_GT(introStill.differingShare(menuStill), 0.05) << "the intro looks like the menu";
    EXPECT_LT(lastMixed.differingShare(introAloneThen), 0.05) << "the transition's last frame is far from the intro";
}

}  // namespace
}  // namespace hexstars::test
