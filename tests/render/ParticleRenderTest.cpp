/*
 * Draws particle systems through the real renderer and checks where the sparks land, how they
 * blend with what is below them, and how well they batch. Scenes are run through the director for
 * a few frames, because particles are emitted as time passes. The checks then use the pixels of
 * the last frame and the renderer's figures for it, so those figures must be read before another
 * frame is drawn.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/effects/ParticlePresets.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/ImageCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/TestScenes.h"

namespace engine {
namespace {

// A burst like the game's spark for a removed star: the explosion preset with 30 particles.
ParticleSystem* burst(Point at, const char* texture = "pic/snow.png") {
    ParticleSystem* system = ParticleSystem::withCapacity(ParticlePresets::explosion(), 30);
    system->setTexture(ImageCache::shared().load(texture));
    system->setGravity({0, -300});
    system->setSpeed(200);
    system->setPosition(at);
    system->setScale(0.8f);
    return system;
}

class ParticleRenderTest : public RenderTest {};

TEST_F(ParticleRenderTest, BurstDrawsItsParticlesAroundTheEmitter) {
    Scene* scene = Scene::create();
    scene->addChild(burst({240, 400}));
    const Picture picture = run(scene, 8);
    save(picture, "particles_burst");
    int lit = 0;
    for (float y = 300; y < 500; y += 2) {
        for (float x = 140; x < 340; x += 2) {
            const Rgba p = atDesign(picture, {x, y});
            // The loops take 10,000 samples from a 200 x 200 area. A pixel counts as lit once its
            // channels add up to more than 60, which leaves the black ground out.
            lit += p.r + p.g + p.b > 60;
        }
    }
    EXPECT_GT(lit, 40) << "particle pixels near the emitter";
    EXPECT_EQ(renderer().lastDrawCalls(), 1);
}

TEST_F(ParticleRenderTest, BlendingFollowsTheSystemsFlag) {
    struct Case {
        bool additive;
        const char* name;
    };
    for (const Case c : {Case{true, "additive"}, Case{false, "alpha"}}) {
        Scene* scene = Scene::create();
        Sprite* red = Sprite::withTexture(solidTexture("particle-ground", 480, 800, {200, 0, 0, 255}));
        red->setAnchorPoint({0, 0});
        scene->addChild(red);
        ParticleDef def;
        def.capacity = 1;
        // At 60 a second about one particle is due in each 1/60 s frame, so the single slot is
        // filled by the third. It has no speed, and its 10 s life outlasts the test.
        def.emissionRate = 60;
        def.speed = 0;
        def.life = 10;
        def.startSize = 60;
        // Equal start and end colours keep the particle from changing with age.
        def.startColour = {0, 0, 1, 1};
        def.endColour = {0, 0, 1, 1};
        def.additive = c.additive;
        ParticleSystem* system = ParticleSystem::create(def);
        system->setTexture(solidTexture("particle-white", 16, 16, {255, 255, 255, 255}));
        system->setPosition(240, 400);
        scene->addChild(system);
        const Rgba seen = atDesign(run(scene, 3), {240, 400});
        // Added to the red ground, blue gives (200, 0, 255); blended by its alpha of 1, it covers
        // the red completely.
        const Rgba expected = c.additive ? Rgba{200, 0, 255, 255} : Rgba{0, 0, 255, 255};
        EXPECT_TRUE(seen.near(expected, 4)) << c.name << ": " << seen.text();
        // The next case starts a scene of its own, so the director drops this one first.
        Director::shared().reset();
    }
}

// The heaviest moment of the game: a full board, its top bar, and forty bursts of thirty
// sparks at once. Everything of one texture and blend mode batches across nodes.
TEST_F(ParticleRenderTest, FortyBurstsOverAFullBoardStayWithinFortyDrawCalls) {
    Scene* scene = Scene::create();
    Layer* board = makeBoardLayer();
    scene->addChild(board);
    Sprite* bar = Sprite::create("pic/guoguan.png");
    bar->setAnchorPoint({0, 0});
    bar->setPosition(0, 660);
    board->addChild(bar, 5);
    for (const char* text : {"Level 3", "Target 3000", "1250"}) {
        Label* label = Label::create(text, "fonts/Marker Felt.ttf", 20);
        label->setPosition(240, 700);
        board->addChild(label, 6);
    }
    // Integer division puts ten bursts in a row: i = 23 lands at x 165, y 240.
    for (int i = 0; i < 40; ++i) board->addChild(burst({30.0f + (i % 10) * 45, 60.0f + (i / 10) * 90}), 8);
    const Picture picture = run(scene, 6);
    save(picture, "particles_worst_frame");
    const GlRenderer::FrameStats& stats = renderer().lastFrameStats();
    EXPECT_LE(stats.drawCalls, 40);
    // The board has 110 cells with a frame and a star each, 220 quads. The bursts hold up to 1,200
    // sparks, of which 1,000 must be drawn.
    EXPECT_GE(stats.quads, 220 + 40 * 25) << "board quads and most sparks drawn";
}

}  // namespace
}  // namespace engine
