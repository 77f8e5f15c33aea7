/*
 * Runs particle presets inside a live scene and checks emission limits, particle values and update
 * scheduling. The fixture starts the shared director with one scene and one layer, and time passes
 * only as a test steps the director by fixed frames. Adding a system to the layer gives it an
 * update timer, which it loses on finishing or leaving the scene. Parameterised tests repeat the
 * same checks for each listed preset, while the others each look at one behaviour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/base/Random.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Retained.h"
#include "engine/director/Director.h"
#include "engine/director/EngineReset.h"
#include "engine/effects/ParticlePresets.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// Resets the engine on both sides of each test, because the director is shared and a scene left in
// it would reach the next test.
class ParticleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        Scene* scene = Scene::create();
        Director::shared().start(scene);
        layer = Node::create();
        scene->addChild(layer.get());
    }
    void TearDown() override {
        layer.reset();
        resetEngine();
    }

    // Rounds to whole frames, so a float product just under a whole number does not lose one: 0.2
    // s gives 12 steps.
    void runFor(float seconds) {
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) Director::shared().step(kFrame);
    }

    bool isChildOfLayer(const Node* node) const {
        for (const Node* child : layer->children()) {
            if (child == node) return true;
        }
        return false;
    }

    Retained<Node> layer;
};

struct PresetCase {
    const char* name;
    std::function<ParticleDef()> preset;
    bool finite;
};

class EveryPreset : public ParticleFixture, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(EveryPreset, OnlyAFiniteEmitterRemovesItselfWhenDone) {
    const PresetCase& c = GetParam();
    // This reference keeps the system alive after the layer drops it, so its state can still be
    // read.
    Retained<ParticleSystem> system = ParticleSystem::create(c.preset());
    system->removeWhenDone(true);
    layer->addChild(system.get(), 1);
    runFor(0.5f);
    EXPECT_GT(system->particleCount(), 0) << c.name << " emits nothing";
    runFor(4.0f);
    // After 4.5 s in all, a finite system must have left the layer, be finished and have no timer;
    // an endless one must show the opposite on all three.
    EXPECT_EQ(isChildOfLayer(system.get()), !c.finite);
    EXPECT_EQ(system->isFinished(), c.finite);
    EXPECT_EQ(system->hasTimer(ParticleSystem::kUpdateKey), !c.finite);
}

TEST_P(EveryPreset, NeverHoldsMoreThanItsTotalNorReallocates) {
    Retained<ParticleSystem> system = ParticleSystem::create(GetParam().preset());
    layer->addChild(system.get());
    // Taken before the first step. An array that had to grow would move to new memory, so an
    // unchanged address after 300 frames means it never did.
    const Particle* storage = system->particles().data();
    int most = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Director::shared().step(kFrame);
        most = std::max(most, system->particleCount());
        ASSERT_LE(system->particleCount(), system->capacity());
    }
    EXPECT_GT(most, 0);
    EXPECT_EQ(system->particles().data(), storage) << "the particle array moved: memory was allocated while running";
}

TEST_P(EveryPreset, ParticleColoursStayWithinZeroToOne) {
    Retained<ParticleSystem> system = ParticleSystem::create(GetParam().preset());
    layer->addChild(system.get());
    runFor(1.0f);
    for (const Particle& p : system->particles()) {
        for (float component : {p.colour.r, p.colour.g, p.colour.b, p.colour.a}) {
            ASSERT_GE(component, -1e-3f);
            ASSERT_LE(component, 1 + 1e-3f);
        }
        ASSERT_GE(p.size, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presets, EveryPreset,
    ::testing::Values(PresetCase{"explosion", ParticlePresets::explosion, true},
                      PresetCase{"fireworks", ParticlePresets::fireworks, false},
                      PresetCase{"sun", ParticlePresets::sun, false},
                      PresetCase{"fire", ParticlePresets::fire, false},
                      PresetCase{"galaxy", ParticlePresets::galaxy, false},
                      PresetCase{"flower", ParticlePresets::flower, false},
                      PresetCase{"meteor", ParticlePresets::meteor, false},
                      PresetCase{"spiral", ParticlePresets::spiral, false},
                      PresetCase{"smoke", ParticlePresets::smoke, false},
                      PresetCase{"snow", [] { return ParticlePresets::snow(240); }, false},
                      PresetCase{"rain", [] { return ParticlePresets::rain(240); }, false}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleFixture, AFinishedBurstStaysWithoutAutoRemoveButIsUnscheduled) {
    Retained<ParticleSystem> burst = ParticleSystem::withCapacity(ParticlePresets::explosion(), 30);
    burst->setGravity({0, -300});
    burst->setSpeed(200);
    layer->addChild(burst.get(), 10);
    EXPECT_TRUE(burst->hasTimer(ParticleSystem::kUpdateKey));
    runFor(0.2f);
    EXPECT_EQ(burst->particleCount(), 30) << "all 30 particles come out within the 0.1 s emission";
    // Inactive is not yet finished: emission has ended here while all 30 particles still exist.
    // Finished is checked later, once the count is 0.
    EXPECT_FALSE(burst->isActive());
    runFor(3.0f);
    EXPECT_TRUE(isChildOfLayer(burst.get()));
    EXPECT_TRUE(burst->isFinished());
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_FALSE(burst->hasTimer(ParticleSystem::kUpdateKey)) << "a finished emitter still runs every frame";
}

TEST_F(ParticleFixture, ASystemMadeWithACountScalesItsRate) {
    Retained<ParticleSystem> system = ParticleSystem::withCapacity(ParticlePresets::fireworks(), 100);
    EXPECT_EQ(system->capacity(), 100);
    // A tenth is what proportional scaling gives when a total of 1000 is cut to 100.
    EXPECT_FLOAT_EQ(system->emissionRate(), ParticlePresets::fireworks().emissionRate / 10);
}

TEST_F(ParticleFixture, SnowOverridesApply) {
    Retained<ParticleSystem> snow = ParticleSystem::create(ParticlePresets::snow(240));
    snow->setLife(3.0f);
    snow->setLifeSpread(1.0f);
    snow->setGravity({0, -10});
    snow->setSpeed(130);
    snow->setSpeedSpread(30);
    snow->setStartColour({0.1f, 0.9f, 0.9f, 1.0f});
    snow->setStartColourSpread({1.0f, 1.0f, 0, 0});
    // Set after the life because it is worked out from it: 700 particles over 3 s is about 233.3
    // per second.
    snow->setEmissionRate(static_cast<float>(snow->capacity()) / snow->life());
    EXPECT_FLOAT_EQ(snow->emissionRate(), 700.0f / 3.0f);

    layer->addChild(snow.get());
    // A single step keeps particles near their starting values. Life 3 with spread 1 gives 2 to 4
    // s, less the one frame that may already have passed.
    Director::shared().step(kFrame);
    ASSERT_GT(snow->particleCount(), 0);
    for (const Particle& p : snow->particles()) {
        EXPECT_LE(p.timeToLive, 4.0f);
        EXPECT_GE(p.timeToLive, 2.0f - kFrame);
        // Blue has no spread and alpha none: the particle starts at 0.9 and 1 and moves
        // towards the preset's end colour for the rest of its life.
        EXPECT_NEAR(p.colour.b, 0.9f, 0.01f);
        EXPECT_NEAR(p.colour.a, 1.0f, 0.01f);
        float speed = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y);
        // Speed 130 with spread 30 gives 100 to 160. Gravity of 10 adds only about 0.17 in one
        // frame, well within the margin of 1.
        EXPECT_GE(speed, 100 - 1.0f);
        EXPECT_LE(speed, 160 + 1.0f);
    }
    runFor(1.0f);
    // Integer division gives 233, and the 4 covers the single step taken earlier, as 233.3 / 60 is
    // about 3.9. Nothing has died yet, since the shortest life is about 2 s.
    EXPECT_NEAR(snow->particleCount(), 700 / 3 + 4, 6) << "one second at the set emission rate";
}

TEST_F(ParticleFixture, RadiusModeParticlesStayOnTheirCircles) {
    Retained<ParticleSystem> spiral = ParticleSystem::create(ParticlePresets::spiral());
    layer->addChild(spiral.get());
    runFor(2.0f);
    ASSERT_GT(spiral->particleCount(), 0);
    for (const Particle& p : spiral->particles()) {
        float distance = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y);
        // A distance has no sign, so a radius below zero is compared by its size.
        EXPECT_NEAR(distance, std::fabs(p.radius), 0.01f);
        EXPECT_LE(distance, 280.0f + 1);
    }
}

TEST_F(ParticleFixture, ARemovedSystemIsReenteredAndRunsAgain) {
    Retained<ParticleSystem> fire = ParticleSystem::create(ParticlePresets::fire());
    layer->addChild(fire.get());
    runFor(0.5f);
    fire->removeFromParent();
    EXPECT_FALSE(fire->hasTimer(ParticleSystem::kUpdateKey));
    int before = fire->particleCount();
    runFor(0.5f);
    // The director made 30 steps meanwhile. Adding the system back must restore the timer without
    // a call to restart.
    EXPECT_EQ(fire->particleCount(), before) << "a system outside the scene kept running";
    layer->addChild(fire.get());
    EXPECT_TRUE(fire->hasTimer(ParticleSystem::kUpdateKey));
}

TEST_F(ParticleFixture, EmittingLeavesTheSharedRandomSourceAlone) {
    seedRandom(99);
    long first = randomNext();
    long second = randomNext();

    // Rewinds to the same seed and runs the burst between two known draws. If emission took even
    // one number from the shared source, the last draw would no longer line up with the second
    // value.
    seedRandom(99);
    EXPECT_EQ(randomNext(), first);
    Retained<ParticleSystem> burst = ParticleSystem::create(ParticlePresets::explosion());
    layer->addChild(burst.get());
    runFor(0.5f);
    EXPECT_GT(burst->particleCount(), 0);
    EXPECT_EQ(randomNext(), second);
}

TEST_F(ParticleFixture, ResetRestartsAFinishedEmitter) {
    Retained<ParticleSystem> burst = ParticleSystem::withCapacity(ParticlePresets::explosion(), 10);
    layer->addChild(burst.get());
    runFor(3.0f);
    ASSERT_TRUE(burst->isFinished());
    // Finishing took the timer away, so restart has to schedule the system again as well as resume
    // emission.
    burst->restart();
    EXPECT_TRUE(burst->isActive());
    EXPECT_TRUE(burst->hasTimer(ParticleSystem::kUpdateKey));
    runFor(0.2f);
    EXPECT_EQ(burst->particleCount(), 10);
}

}  // namespace
}  // namespace engine
