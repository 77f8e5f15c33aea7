#include <gtest/gtest.h>

#include <string_view>

#include "engine/base/Retained.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/director/TransitionStyle.h"
#include "engine/effects/GridEffect.h"
#include "engine/scene/Scene.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/TestScenes.h"

namespace engine {
namespace {

class EveryTransitionTest : public RenderTest, public ::testing::WithParamInterface<int> {};

// Each style over 1 s from the board to a green scene: half-way the frame is neither of the
// two scenes, and once it has run the frame is the incoming scene's.
TEST_P(EveryTransitionTest, HalfWayDiffersAndTheEndShowsTheIncomingScene) {
    const auto style = *transitionStyleFromNumber(GetParam());
    const char* name = transitionStyleName(style);
    // Held here: the first frame drains the release pool before the transition takes them.
    Retained<Scene> outgoing = makeBoardScene();
    Retained<Scene> incoming = makeGreenScene();
    const Picture outgoingStill = draw(outgoing.get());
    const Picture incomingStill = draw(incoming.get());

    Director* director = &Director::shared();
    director->setDepthTest(style == TransitionStyle::PageTurnForward || style == TransitionStyle::PageTurnBackward);
    run(outgoing.get(), 1);
    director->replaceScene(Transition::create(style, 1.0f, incoming.get()));
    const Picture halfWay = step(30);
    ASSERT_TRUE(director->isInTransition()) << name;
    save(halfWay, std::string("transition_") + std::to_string(GetParam()) + "_half");
    EXPECT_GT(halfWay.differingShare(outgoingStill), 0.05) << name << ": half-way still shows the outgoing scene";
    EXPECT_GT(halfWay.differingShare(incomingStill), 0.05) << name << ": half-way already shows the incoming scene";
    // Only the flips turn both pictures; otherwise the scene drawn first is drawn straight.
    const bool flip = std::string_view(name).find("flip") != std::string_view::npos;
    EXPECT_LE(renderer().lastFrameStats().renderTargets, flip ? 2 : 1) << name;

    const Picture end = step(32);
    EXPECT_FALSE(director->isInTransition()) << name;
    EXPECT_EQ(director->runningScene(), incoming.get()) << name;
    EXPECT_LT(end.differingShare(incomingStill), 0.001) << name << ": the end is not the incoming scene";
}

INSTANTIATE_TEST_SUITE_P(Styles, EveryTransitionTest, ::testing::Range(0, kTransitionStyleCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = transitionStyleName(*transitionStyleFromNumber(info.param));
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return std::to_string(info.param) + "_" + name;
                         });

class TransitionRenderTest : public RenderTest {};

// The two the game uses. Cross-fade half-way: every pixel is the even mix of the two scenes.
TEST_F(TransitionRenderTest, CrossFadeMixesTheScenesEvenly) {
    Retained<Scene> outgoing = makeBoardScene();
    Retained<Scene> incoming = makeGreenScene();
    const Picture a = draw(outgoing.get());
    const Picture b = draw(incoming.get());
    run(outgoing.get(), 1);
    Director::shared().replaceScene(Transition::create(TransitionStyle::CrossFade, 0.8f, incoming.get()));
    const Picture mid = step(24);  // 0.4 s of 0.8 s
    save(mid, "transition_crossfade_half");
    int off = 0;
    for (int y = 0; y < mid.height; y += 7) {
        for (int x = 0; x < mid.width; x += 7) {
            const Rgba m = mid.at(x, y), p = a.at(x, y), q = b.at(x, y);
            const Rgba expected{(p.r + q.r) / 2, (p.g + q.g) / 2, (p.b + q.b) / 2, 255};
            if (!m.near(expected, 6)) ++off;
        }
    }
    EXPECT_EQ(off, 0) << "pixels that are not the half-and-half mix";
}

// Tiles turning off: half-way about half the tiles show the incoming scene, each tile wholly
// one scene or the other.
TEST_F(TransitionRenderTest, TilesTurnOffShowsWholeTilesOfEitherScene) {
    Retained<Scene> outgoing = makeBoardScene();
    Retained<Scene> incoming = makeGreenScene();
    const Picture a = draw(outgoing.get());
    const Picture b = draw(incoming.get());
    run(outgoing.get(), 1);
    auto* transition = Transition::create(TransitionStyle::TilesTurnOff, 0.8f, incoming.get());
    Director::shared().replaceScene(transition);
    const Picture mid = step(24);
    save(mid, "transition_tiles_off_half");
    const int columns = transition->gridColumns();
    const int rows = transition->gridRows();
    int incomingTiles = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The centre pixel of the tile (rows counted from the bottom).
            const int x = static_cast<int>((column + 0.5f) * mid.width / columns);
            const int y = mid.height - 1 - static_cast<int>((row + 0.5f) * mid.height / rows);
            const bool off = transition->tileOpacity(column, row) == 0;
            const Rgba expected = off ? b.at(x, y) : a.at(x, y);
            EXPECT_TRUE(mid.at(x, y).near(expected, 4)) << "tile " << column << "," << row;
            incomingTiles += off;
        }
    }
    EXPECT_NEAR(incomingTiles, columns * rows / 2, columns * rows / 10);
}

// A scene that runs a grid effect on itself while it comes in is drawn through its grid inside
// the transition's picture.
TEST_F(TransitionRenderTest, IncomingSceneUnderAGridEffectShowsTheEffect) {
    Picture plain;
    Picture waved;
    for (bool withEffect : {false, true}) {
        Retained<Scene> outgoing = makeBoardScene();
        Retained<Scene> incoming = makeBoardScene();
        run(outgoing.get(), 1);
        if (withEffect) incoming->runAction(GridEffect::create(GridEffectKind::DepthWaves, 2.0f));
        Director::shared().replaceScene(Transition::create(TransitionStyle::CrossFade, 1.0f, incoming.get()));
        (withEffect ? waved : plain) = step(20);
        Director::shared().reset();
    }
    save(waved, "transition_incoming_waves");
    EXPECT_GT(waved.differingShare(plain), 0.02);
}

// A page turn drawn with the depth test inside a transition's picture gets a depth buffer for
// that picture: with the test on, the turned-over part hides what lies behind it, so the frame
// differs from the one drawn with the test off.
TEST_F(TransitionRenderTest, DepthTestedPageTurnInsideATransitionHasADepthBuffer) {
    Director* director = &Director::shared();
    Picture withDepth;
    Picture withoutDepth;
    for (bool depthTest : {false, true}) {
        Retained<Scene> outgoing = makeBoardScene();
        Retained<Scene> incoming = makeGreenScene();
        director->setDepthTest(depthTest);
        run(outgoing.get(), 1);
        outgoing->runAction(GridEffect::create(GridEffectKind::PageCurl, 1.0f));
        step(12);
        director->replaceScene(Transition::create(TransitionStyle::CrossFade, 100.0f, incoming.get()));
        (depthTest ? withDepth : withoutDepth) = step(12);
        ASSERT_TRUE(director->isInTransition());
        director->reset();
    }
    director->setDepthTest(false);
    save(withDepth, "transition_outgoing_page_turn_depth");
    EXPECT_GT(withDepth.differingShare(withoutDepth), 0.005);
}

TEST_F(TransitionRenderTest, TransitionAtLetterboxedSizeKeepsTheBordersBlack) {
    setWindow(800, 800);
    Retained<Scene> outgoing = makeBoardScene();
    run(outgoing.get(), 1);
    Director::shared().replaceScene(Transition::create(TransitionStyle::SlideInLeft, 1.0f, makeGreenScene()));
    const Picture mid = step(30);
    save(mid, "transition_slide_800x800");
    for (int y = 0; y < mid.height; y += 10) {
        EXPECT_TRUE(mid.at(5, y).near({0, 0, 0, 255}, 0)) << "left border row " << y;
        EXPECT_TRUE(mid.at(mid.width - 5, y).near({0, 0, 0, 255}, 0)) << "right border row " << y;
    }
}

}  // namespace
}  // namespace engine
