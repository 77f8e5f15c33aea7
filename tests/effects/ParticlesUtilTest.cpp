/*
 * Checks which particle system ParticlesUtil::createParticleSystem builds for a given number. The
 * parameterised suite goes through the numbers 0 to 10 for the texture, the missing parent and the
 * remove-when-done flag, while single tests look closer at 7, 9 and 10. Except for the last test,
 * systems are inspected straight after creation, without a parent. The last one adds them to the
 * running layer and advances the engine, so that the difference between 7 and the others shows in
 * the scene.
 */
#include "Classes/effects/ParticlesUtil.h"

#include <gtest/gtest.h>

#include <ostream>
#include "engine/base/Retained.h"
#include "engine/effects/ParticlePresets.h"
#include "engine/effects/ParticleSystem.h"
#include "tests/effects/RunningLayer.h"

namespace hexstars {
namespace {

class ParticlesUtilTest : public testing::Test {
protected:
    // Built anew for each test. Its harness member is constructed before the RunningLayer
    // constructor body runs, so the engine is up when the scene is started.
    test::RunningLayer stage;
};

TEST_F(ParticlesUtilTest, NumbersOutsideTheTableGiveNone) {
    // Both edges are tried: -1 lies just below the first number, 11 just above the last.
    for (int number : {-1, 11, 100}) EXPECT_EQ(ParticlesUtil::createParticleSystem(number), nullptr) << number;
}

struct TextureCase {
    int number;
    const char* texture;
};

// GoogleTest finds this by name when it describes a parameter; without it the struct would be
// printed as raw bytes.
void PrintTo(const TextureCase& c, std::ostream* os) { *os << "system " << c.number; }

class ParticleTexture : public ParticlesUtilTest, public testing::WithParamInterface<TextureCase> {};

TEST_P(ParticleTexture, UsesTheGamesPicture) {
    engine::Retained<engine::ParticleSystem> system = ParticlesUtil::createParticleSystem(GetParam().number);
    // The fatal assertions here end the test before a null system or texture is dereferenced
    // below.
    ASSERT_TRUE(system) << GetParam().number;
    ASSERT_NE(system->texture(), nullptr);
    EXPECT_EQ(system->texture()->path(), GetParam().texture) << "system " << GetParam().number;
    EXPECT_EQ(system->parent(), nullptr) << "not added anywhere yet";
    // The comparison itself is the expected value: true for 7 and false for the other ten numbers.
    EXPECT_EQ(system->removesWhenDone(), GetParam().number == 7);
}

INSTANTIATE_TEST_SUITE_P(Table, ParticleTexture,
                         testing::Values(TextureCase{0, "pic/fire.png"}, TextureCase{1, "pic/stars.png"},
                                         TextureCase{2, "pic/fire.png"}, TextureCase{3, "pic/fire.png"},
                                         TextureCase{4, "pic/stars.png"}, TextureCase{5, "pic/fire.png"},
                                         TextureCase{6, "pic/fire.png"}, TextureCase{7, "pic/snow.png"},
                                         TextureCase{8, "pic/fire.png"}, TextureCase{9, "pic/snow.png"},
                                         TextureCase{10, "pic/fire.png"}));

TEST_F(ParticlesUtilTest, LevelPassedFireworksAddTheirLightWithTheExplosionsValues) {
    engine::Retained<engine::ParticleSystem> fireworks = ParticlesUtil::createParticleSystem(7);
    ASSERT_TRUE(fireworks);
    EXPECT_EQ(fireworks->blendMode(), engine::BlendMode::Additive);
    const engine::ParticleDef& def = fireworks->definition();
    // The expected values come from the engine's preset, not from literals, so a change to the
    // preset does not break this test as long as system 7 still follows it.
    const engine::ParticleDef preset = engine::ParticlePresets::explosion();
    EXPECT_EQ(def.capacity, preset.capacity);
    EXPECT_FLOAT_EQ(def.life, preset.life);
    EXPECT_FLOAT_EQ(def.speed, preset.speed);
    EXPECT_FLOAT_EQ(def.startSize, preset.startSize);
    EXPECT_EQ(def.startColour, preset.startColour);
    EXPECT_EQ(def.startColourSpread, preset.startColourSpread);
    EXPECT_EQ(def.endColour, preset.endColour);
    EXPECT_EQ(def.endColourSpread, preset.endColourSpread);
}

TEST_F(ParticlesUtilTest, SnowAndRainTakeTheirExtraSettings) {
    engine::Retained<engine::ParticleSystem> snow = ParticlesUtil::createParticleSystem(9);
    const engine::ParticleDef& def = snow->definition();
    EXPECT_FLOAT_EQ(def.life, 3.0f);
    EXPECT_FLOAT_EQ(def.lifeSpread, 1.0f);
    EXPECT_EQ(def.gravity, (engine::Point{0, -10}));
    EXPECT_FLOAT_EQ(def.speed, 130);
    EXPECT_FLOAT_EQ(def.speedSpread, 30);
    EXPECT_EQ(def.startColour, (engine::RgbaF{0.1f, 0.9f, 0.9f, 1.0f}));
    EXPECT_EQ(def.startColourSpread, (engine::RgbaF{1.0f, 1.0f, 0.0f, 0.0f}));
    // The rate is the capacity divided by the life of 3 seconds, so it has to be worked out from
    // the final life and not from an earlier one.
    EXPECT_FLOAT_EQ(def.emissionRate, static_cast<float>(def.capacity) / 3.0f);

    engine::Retained<engine::ParticleSystem> rain = ParticlesUtil::createParticleSystem(10);
    EXPECT_FLOAT_EQ(rain->life(), 4.0f);
}

TEST_F(ParticlesUtilTest, OnlyTheExplosionLeavesItsParentWhenItHasFinished) {
    // The extra reference keeps system 7 alive after it has left the layer; the checks below still
    // read it.
    std::vector<engine::Retained<engine::ParticleSystem>> systems;
    for (int number = 0; number <= 10; ++number) {
        systems.emplace_back(ParticlesUtil::createParticleSystem(number));
        stage.layer->addChild(systems.back().get());
    }
    // Long enough for system 7 to finish; the others must still have their parent by then.
    stage.harness.advance(10.0);
    for (int number = 0; number <= 10; ++number) {
        const engine::ParticleSystem* system = systems[static_cast<std::size_t>(number)].get();
        if (number == 7) {
            EXPECT_TRUE(system->isFinished());
            EXPECT_EQ(system->parent(), nullptr) << "the explosion removes itself";
        } else {
            EXPECT_EQ(system->parent(), stage.layer) << "system " << number << " stays";
        }
    }
}

}  // namespace
}  // namespace hexstars
