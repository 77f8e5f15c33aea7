/*
 * Builds emitter definitions for ParticleSystem by overwriting some ParticleDef defaults, so an
 * unset field keeps its default: emission without end, gravity mode, or a size that stays as it
 * was at birth. Each call returns an independent value that the caller may alter. Most presets
 * derive the birth rate from the capacity and life as the last step, and the result does not
 * follow later edits to either field. ParticleSystem::withCapacity scales the rate along with the
 * capacity.
 */
#include "engine/effects/ParticlePresets.h"

namespace engine {
namespace {

// A steady emitter keeps its particle count full: one birth per death.
float steadyRate(const ParticleDef& def) { return static_cast<float>(def.capacity) / def.life; }

}  // namespace

ParticleDef ParticlePresets::explosion() {
    ParticleDef d;
    d.capacity = 600;
    d.duration = 0.1f;
    d.gravity = {0, 0};
    d.angle = 90;
    // A spread of 180 either side of 90 covers the full circle.
    d.angleSpread = 180;
    d.speed = 80;
    d.speedSpread = 40;
    d.life = 1.5f;
    d.lifeSpread = 0.5f;
    d.startSize = 11;
    d.startSizeSpread = 5;
    d.endSize = 3;
    d.startColour = {0.9f, 0.45f, 0.2f, 1};
    d.startColourSpread = {0.1f, 0.3f, 0.3f, 0};
    d.endColour = {0.6f, 0.2f, 0.1f, 0};
    d.endColourSpread = {0.2f, 0.2f, 0.2f, 0};
    // 600 / 0.1 gives 6000 births per second. The shortest life is 1 s, longer than the emission,
    // so no slot is refilled during the burst.
    d.emissionRate = static_cast<float>(d.capacity) / d.duration;
    return d;
}

ParticleDef ParticlePresets::fireworks() {
    ParticleDef d;
    d.capacity = 1000;
    // A spark shot straight up at 190 slows to a stop after 1.9 s, well within the mean life of
    // 3.2 s, so it is seen falling.
    d.gravity = {0, -100};
    d.angle = 90;
    d.angleSpread = 25;
    d.speed = 190;
    d.speedSpread = 45;
    d.life = 3.2f;
    d.lifeSpread = 0.8f;
    d.startSize = 9;
    d.startSizeSpread = 3;
    d.startColour = {0.6f, 0.6f, 0.6f, 1};
    // Each channel draws its own random number, so red, green and blue vary separately between 0.2
    // and 1 and the sparks differ in hue.
    d.startColourSpread = {0.4f, 0.4f, 0.4f, 0.1f};
    d.endColour = {0.15f, 0.15f, 0.15f, 0.2f};
    d.endColourSpread = {0.1f, 0.1f, 0.1f, 0.2f};
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::sun() {
    ParticleDef d;
    d.capacity = 320;
    d.angle = 90;
    d.angleSpread = 180;
    d.speed = 22;
    d.speedSpread = 6;
    d.life = 0.9f;
    d.lifeSpread = 0.4f;
    d.startSize = 34;
    d.startSizeSpread = 10;
    d.startColour = {0.8f, 0.3f, 0.1f, 1};
    // With additive blending black adds nothing, so particles fade out by darkening although their
    // alpha stays 1.
    d.endColour = {0, 0, 0, 1};
    d.additive = true;
    // Must come after capacity and life are set: 320 / 0.9 is about 356 births per second, while
    // the defaults would give 100.
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::fire() {
    ParticleDef d;
    d.capacity = 260;
    d.angle = 90;
    d.angleSpread = 12;
    d.speed = 65;
    d.speedSpread = 18;
    d.positionSpread = {36, 16};
    d.life = 2.6f;
    d.lifeSpread = 0.3f;
    d.startSize = 50;
    d.startSizeSpread = 12;
    d.startColour = {0.8f, 0.3f, 0.1f, 1};
    d.endColour = {0, 0, 0, 1};
    d.additive = true;
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::galaxy() {
    ParticleDef d;
    d.capacity = 220;
    d.angle = 90;
    d.angleSpread = 180;
    d.speed = 55;
    d.speedSpread = 12;
    // The negative value pulls towards the emitter while the tangential push turns the path
    // counter-clockwise.
    d.radialAccel = -75;
    d.tangentialAccel = 85;
    d.life = 4;
    d.lifeSpread = 1;
    d.startSize = 36;
    d.startSizeSpread = 10;
    d.startColour = {0.15f, 0.3f, 0.8f, 1};
    d.startColourSpread = {0, 0, 0.2f, 0.1f};
    d.endColour = {0, 0, 0, 1};
    d.additive = true;
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::flower() {
    ParticleDef d;
    d.capacity = 240;
    d.angle = 90;
    d.angleSpread = 180;
    d.speed = 85;
    d.speedSpread = 12;
    // Taken alone, this pull stops a particle launched at 85 after about 1.3 s of its 4 s mean
    // life, then draws it back.
    d.radialAccel = -65;
    d.tangentialAccel = 18;
    d.life = 4;
    d.lifeSpread = 1;
    d.startSize = 28;
    d.startSizeSpread = 10;
    d.startColour = {0.5f, 0.5f, 0.5f, 1};
    d.startColourSpread = {0.5f, 0.5f, 0.5f, 0.4f};
    d.endColour = {0, 0, 0, 1};
    d.additive = true;
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::meteor() {
    ParticleDef d;
    d.capacity = 160;
    // This pull outweighs the launch speed of 16: after 1.8 s it has added 324 points per second
    // on both axes.
    d.gravity = {-180, 180};
    d.angle = 90;
    d.angleSpread = 180;
    d.speed = 16;
    d.speedSpread = 5;
    d.life = 1.8f;
    d.lifeSpread = 0.8f;
    d.startSize = 56;
    d.startSizeSpread = 10;
    d.startColour = {0.25f, 0.4f, 0.75f, 1};
    d.startColourSpread = {0, 0, 0.2f, 0.1f};
    d.endColour = {0, 0, 0, 1};
    d.additive = true;
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::spiral() {
    ParticleDef d;
    d.capacity = 480;
    d.mode = EmitterMode::Radius;
    d.startRadius = 0;
    d.endRadius = 260;
    d.endRadiusSpread = 20;
    // Over 6 s a particle turns 960 degrees, about 2.7 turns, while its radius grows to between
    // 240 and 280.
    d.rotatePerSecond = 160;
    d.angle = 90;
    d.angleSpread = 0;
    d.life = 6;
    d.lifeSpread = 0;
    d.startSize = 18;
    d.startSizeSpread = 4;
    d.endSize = 30;
    d.startColour = {0.5f, 0.5f, 0.5f, 1};
    d.startColourSpread = {0.5f, 0.5f, 0.5f, 0};
    d.endColour = {0.5f, 0.5f, 0.5f, 1};
    d.endColourSpread = {0.5f, 0.5f, 0.5f, 0};
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::smoke() {
    ParticleDef d;
    d.capacity = 200;
    d.angle = 90;
    d.angleSpread = 6;
    d.speed = 28;
    d.speedSpread = 10;
    d.positionSpread = {24, 0};
    d.life = 4;
    d.lifeSpread = 1;
    d.startSize = 56;
    d.startSizeSpread = 12;
    // Starting sizes range from 44 to 68, so even the largest puff grows.
    d.endSize = 96;
    d.startColour = {0.8f, 0.8f, 0.8f, 1};
    d.startColourSpread = {0.03f, 0.03f, 0.03f, 0};
    d.endColour = {0.5f, 0.5f, 0.5f, 0};
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::snow(float halfWidth) {
    ParticleDef d;
    d.capacity = 700;
    d.gravity = {0, -1};
    d.angle = -90;
    d.angleSpread = 6;
    d.speed = 6;
    d.speedSpread = 2;
    d.radialAccelSpread = 1;
    d.tangentialAccelSpread = 1;
    d.positionSpread = {halfWidth, 0};
    d.life = 40;
    d.lifeSpread = 12;
    d.startSize = 10;
    d.startSizeSpread = 5;
    d.startColour = {1, 1, 1, 1};
    d.endColour = {1, 1, 1, 0};
    // At most 12 * 52 = 624 flakes are alive at once, below the capacity of 700, so births are
    // never held back.
    d.emissionRate = 12;
    return d;
}

ParticleDef ParticlePresets::rain(float halfWidth) {
    ParticleDef d;
    d.capacity = 1000;
    d.gravity = {12, -12};
    d.angle = -90;
    d.angleSpread = 4;
    d.speed = 140;
    d.speedSpread = 30;
    d.radialAccelSpread = 1;
    d.tangentialAccelSpread = 1;
    d.positionSpread = {halfWidth, 0};
    d.life = 4.5f;
    d.startSize = 4;
    d.startSizeSpread = 2;
    d.startColour = {0.7f, 0.8f, 1, 1};
    d.endColour = {0.7f, 0.8f, 1, 0.5f};
    // About 24 * 4.5 = 108 drops are alive at once, so the rate and not the capacity sets the
    // density.
    d.emissionRate = 24;
    return d;
}

}  // namespace engine
