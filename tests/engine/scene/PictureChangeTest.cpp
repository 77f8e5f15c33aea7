/*
 * Checks that the director draws a frame when the picture changed and skips it when nothing did.
 * The fixture draws one frame in SetUp, so a test starts from a settled scene, and drawnIn() then
 * measures drawing as the rise of the renderer's frame counter. A table of single changes runs
 * through EachChange; longer changes such as actions, transitions, particles and grid effects have
 * tests of their own. The last tests cover quietSeconds(), the time for which no frame is needed,
 * and stepUnseen(), which moves time without drawing.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Retained.h"
#include "engine/director/Transition.h"
#include "engine/effects/GridEffect.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// A running scene holding a sprite with a child label, drawn through a counting renderer and
// stepped until nothing is left to draw.
class PictureChangeTest : public EngineFixture {
public:
    // The base SetUp comes first because the nodes are added to its scene. The renderer is set
    // before the one frame is stepped, so its counter stands at 1 when a test begins, and that
    // first draw is not mistaken for a change.
    void SetUp() override {
        EngineFixture::SetUp();
        director().setRenderer(&renderer);
        sprite = Sprite::withTexture(nullptr);
        scene->addChild(sprite);
        label = Label::create("12", "fonts/none.ttf", 20);
        sprite->addChild(label);
        other = Sprite::withTexture(nullptr);
        scene->addChild(other, 1);
        frames(1);
    }
    // The renderer is a member of the fixture and dies with it, so the director must let go of it
    // first.
    void TearDown() override {
        director().setRenderer(nullptr);
        EngineFixture::TearDown();
    }

    // Frames drawn by stepping `count` frames.
    int drawnIn(int count) {
        // The counter runs on from SetUp and earlier calls, so the difference is what counts.
        const int before = renderer.frames;
        frames(count);
        return renderer.frames - before;
    }

    using EngineFixture::scene;
    NullRenderer renderer;
    Sprite* sprite = nullptr;
    Label* label = nullptr;
    Sprite* other = nullptr;
};

TEST_F(PictureChangeTest, ASettledSceneIsNotDrawnAgain) {
    EXPECT_EQ(drawnIn(30), 0) << "nothing changed, yet frames were drawn";
    EXPECT_FALSE(director().lastStepDrew());
    EXPECT_FALSE(director().lastStepChanged());
}

// One change to the settled scene. The lambdas in apply live outside the fixture class, so the
// members they touch are public, scene by way of the using-declaration.
struct Change {
    const char* name;
    std::function<void(PictureChangeTest&)> apply;
};

// Each parameter gets a fixture of its own, so one change can't leave the next one a picture that
// is already different.
class EachChange : public PictureChangeTest, public testing::WithParamInterface<Change> {};

// Each change is drawn by the next frame, once; the frame after it is skipped again.
TEST_P(EachChange, IsDrawnByTheNextFrameOnly) {
    GetParam().apply(*this);
    EXPECT_EQ(drawnIn(1), 1) << GetParam().name << " was not drawn";
    EXPECT_EQ(drawnIn(5), 0) << GetParam().name << " kept drawing";
}

Texture* someTexture() {
    // Made on the first call and held by the static for the rest of the run, so the plain pointer
    // handed out stays valid. The 16 bytes are 2 by 2 pixels of four bytes each.
    static Retained<Texture> texture = Texture::withPixels("test-white", 2, 2, std::vector<std::uint8_t>(16, 255));
    return texture.get();
}

// The lambdas capture nothing and reach the director through Director::shared(). Setting a
// renderer counts as a change even when it is the same one, as in "another renderer".
INSTANTIATE_TEST_SUITE_P(
    Changes, EachChange,
    testing::Values(
        Change{"position", [](PictureChangeTest& t) { t.sprite->setPosition(3, 4); }},
        Change{"anchor", [](PictureChangeTest& t) { t.sprite->setAnchorPoint({0, 0}); }},
        Change{"content size", [](PictureChangeTest& t) { t.sprite->setContentSize({9, 9}); }},
        Change{"scale", [](PictureChangeTest& t) { t.sprite->setScale(2); }},
        Change{"x scale", [](PictureChangeTest& t) { t.sprite->setScaleX(2); }},
        Change{"y scale", [](PictureChangeTest& t) { t.sprite->setScaleY(2); }},
        Change{"rotation", [](PictureChangeTest& t) { t.sprite->setRotation(30); }},
        Change{"opacity", [](PictureChangeTest& t) { t.sprite->setOpacity(100); }},
        Change{"colour", [](PictureChangeTest& t) { t.sprite->setColour({1, 2, 3}); }},
        Change{"visibility", [](PictureChangeTest& t) { t.sprite->setVisible(false); }},
        Change{"texture", [](PictureChangeTest& t) { t.sprite->setTexture(someTexture()); }},
        Change{"blend mode", [](PictureChangeTest& t) { t.sprite->setBlendMode(BlendMode::Additive); }},
        Change{"text of a child", [](PictureChangeTest& t) { t.label->setText("13"); }},
        Change{"colour of a child", [](PictureChangeTest& t) { t.label->setColour({9, 9, 9}); }},
        Change{"z-order", [](PictureChangeTest& t) { t.scene->setChildZ(t.sprite, 5); }},
        Change{"child added", [](PictureChangeTest& t) { t.label->addChild(Node::create()); }},
        Change{"child removed", [](PictureChangeTest& t) { t.label->removeFromParent(); }},
        Change{"view resized", [](PictureChangeTest&) { Director::shared().view().setPixelSize(300, 500); }},
        Change{"surface made again", [](PictureChangeTest&) { Director::shared().resetGlState(); }},
        Change{"exposed", [](PictureChangeTest&) { Director::shared().invalidatePicture(); }},
        Change{"depth flag", [](PictureChangeTest&) { Director::shared().setDepthTest(true); }},
        Change{"another renderer", [](PictureChangeTest& t) { Director::shared().setRenderer(&t.renderer); }},
        Change{"scene replaced", [](PictureChangeTest&) { Director::shared().replaceScene(Scene::create()); }},
        Change{"a subtree changed while detached, then added",
               [](PictureChangeTest& t) {
                   // The two steps draw the node's arrival and its removal, so neither is still
                   // due when the test starts counting. The move of inner then happens outside the
                   // scene, and adding loose under the label must bring it into the next frame.
                   // The Retained keeps loose alive between its two parents.
                   Retained<Node> loose = Node::create();
                   Node* inner = Node::create();
                   loose->addChild(inner);
                   t.other->addChild(loose.get());
                   Director::shared().step(kFrame);
                   loose->removeFromParent();
                   Director::shared().step(kFrame);
                   inner->setPosition(7, 7);
                   t.label->addChild(loose.get());
               }}),
    [](const testing::TestParamInfo<Change>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "z-order"
        // becomes "z_order". The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name;
        for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Setting what a node already has is no change: actions and call-backs that settle keep
// writing their last value.
TEST_F(PictureChangeTest, SettingTheSameValueIsNoChange) {
    sprite->setPosition(sprite->position());
    sprite->setScale(1);
    sprite->setRotation(0);
    sprite->setOpacity(255);
    // Clamped to 255, which the sprite already has.
    sprite->setOpacity(300);
    sprite->setColour(sprite->colour());
    sprite->setVisible(true);
    sprite->setTexture(static_cast<Texture*>(nullptr));
    label->setText("12");
    director().view().setPixelSize(480, 800);
    EXPECT_EQ(drawnIn(1), 1) << "setting the same size still counts: the view's frame was set again";
    // The frame drawn for the view would hide a draw caused by a setter, so two of them are tried
    // again with the view left alone.
    sprite->setPosition(sprite->position());
    label->setText("12");
    EXPECT_EQ(drawnIn(3), 0);
}

TEST_F(PictureChangeTest, ARunningActionDrawsEveryFrameAndStopsWithIt) {
    sprite->runAction(MoveBy::create(0.5f, {30, 0}));
    // Half a second is 30 frames at a sixtieth of a second each.
    EXPECT_EQ(drawnIn(30), 30);
    EXPECT_EQ(drawnIn(10), 0);
}

TEST_F(PictureChangeTest, ATransitionDrawsEveryFrameUntilItsSceneRuns) {
    Scene* incoming = Scene::create();
    director().replaceScene(Transition::create(TransitionStyle::CrossFade, 0.5f, incoming));
    // The half second takes 30 frames; one more is drawn by the time the incoming scene runs.
    EXPECT_EQ(drawnIn(31), 31);
    ASSERT_EQ(director().runningScene(), incoming);
    EXPECT_EQ(drawnIn(10), 0);
}

TEST_F(PictureChangeTest, ParticlesDrawWhileTheyLive) {
    // Emission lasts 0.1 s and a particle 0.3 s, so the last one is gone after about 0.4 s, or 24
    // frames. The bounds of 20 and 30 leave room on both sides. At 50 a second, 0.1 s gives about
    // five particles, which is the capacity.
    ParticleDef def;
    def.capacity = 5;
    def.emissionRate = 50;
    def.duration = 0.1f;
    def.life = 0.3f;
    scene->addChild(ParticleSystem::create(def));
    const int drawn = drawnIn(60);
    EXPECT_GE(drawn, 20) << "the burst and its particles' lives";
    EXPECT_LE(drawn, 30) << "the finished system kept drawing";
    EXPECT_EQ(drawnIn(10), 0);
}

TEST_F(PictureChangeTest, AGridEffectDrawsWhileItRuns) {
    sprite->setContentSize({64, 64});
    // Draws the new size first, so that the 15 frames counted next belong to the effect's 0.25 s
    // alone.
    frames(1);
    sprite->runAction(GridEffect::create(GridEffectKind::DepthWaves, 0.25f));
    EXPECT_EQ(drawnIn(15), 15);
    EXPECT_EQ(drawnIn(10), 0);
}

TEST_F(PictureChangeTest, DrawingEveryFrameDrawsUnchangedFrames) {
    director().setDrawEveryFrame(true);
    EXPECT_EQ(drawnIn(10), 10);
    EXPECT_FALSE(director().lastStepChanged());
    director().setDrawEveryFrame(false);
}

TEST_F(PictureChangeTest, QuietSecondsLastUntilTheNextTimer) {
    sprite->schedule([](float) {}, "tick", 2.0f);
    frames(30);
    // The quiet time is capped: with 1.5 s left until the timer it reports the maximum. After 60
    // more frames 0.5 s is left, which is below the cap and reported as it is.
    EXPECT_NEAR(director().quietSeconds(), Director::kMaxQuietSeconds, 1e-6) << "the timer is 1.5 s away";
    frames(60);
    EXPECT_NEAR(director().quietSeconds(), 0.5, 1e-3);
    sprite->setPosition(1, 1);
    frames(1);
    EXPECT_EQ(director().quietSeconds(), 0) << "the picture changed in the last frame";
    frames(1);
    EXPECT_GT(director().quietSeconds(), 0);
    sprite->runAction(Delay::create(1));
    // No frame is stepped in between: starting the action must end the quiet at once.
    EXPECT_EQ(director().quietSeconds(), 0) << "an action runs";
}

TEST_F(PictureChangeTest, QueuedInputEndsTheQuiet) {
    frames(1);
    EXPECT_GT(director().quietSeconds(), 0);
    // Waiting input needs a frame, so the quiet must end as soon as the key is queued, before any
    // step.
    director().queueBackKey();
    EXPECT_EQ(director().quietSeconds(), 0);
}

struct BackFlag : KeyHandler {
    void onBackKey() override { seen = true; }
    bool seen = false;
};

// A slept-through frame steps time like any other but leaves input for the next frame and
// draws nothing; the next frame draws what it changed.
TEST_F(PictureChangeTest, AnUnseenFrameStepsTimeButNotInputOrDrawing) {
    int fired = 0;
    sprite->once([&](float) {
        ++fired;
        sprite->setPosition(9, 9);
    }, "jump", 0.5f);
    // After 29 frames the 0.5 s timer is one frame short. The key is queued just before the
    // thirtieth, so that one unseen frame has both a timer to fire and input to hold back.
    for (int i = 0; i < 29; ++i) director().stepUnseen(kFrame);
    BackFlag back;
    director().keyRouter().addHandler(&back);
    director().queueBackKey();
    director().stepUnseen(kFrame);
    EXPECT_EQ(fired, 1) << "the timer fires in its own frame";
    EXPECT_FALSE(back.seen) << "input waits for a seen frame";
    EXPECT_EQ(renderer.frames, 1) << "only the first frame drew";
    EXPECT_EQ(drawnIn(1), 1);
    EXPECT_TRUE(back.seen);
}

}  // namespace
}  // namespace engine::test
