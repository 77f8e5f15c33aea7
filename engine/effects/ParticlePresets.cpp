#include "engine/effects/ParticlePresets.h"

namespace engine {
namespace {

// Half the 480-point design width: snow and rain cover the screen from a top-middle emitter.
constexpr float kHalfScreenWidth = 240;

// A steady emitter keeps its particle count full: one birth per death.
float steadyRate(const ParticleDef& def) { return static_cast<float>(def.totalParticles) / def.life; }

}  // namespace

ParticleDef ParticlePresets::explosion() {
    ParticleDef d;
    d.totalParticles = 600;
    d.duration = 0.1f;
    d.gravity = {0, 0};
    d.angle = 90;
    d.angleVar = 180;
    d.speed = 80;
    d.speedVar = 40;
    d.life = 1.5f;
    d.lifeVar = 0.5f;
    d.startSize = 11;
    d.startSizeVar = 5;
    d.endSize = 3;
    d.startColor = {0.9f, 0.45f, 0.2f, 1};
    d.startColorVar = {0.1f, 0.3f, 0.3f, 0};
    d.endColor = {0.6f, 0.2f, 0.1f, 0};
    d.endColorVar = {0.2f, 0.2f, 0.2f, 0};
    d.emissionRate = static_cast<float>(d.totalParticles) / d.duration;
    return d;
}

ParticleDef ParticlePresets::fireworks() {
    ParticleDef d;
    d.totalParticles = 1000;
    d.gravity = {0, -100};
    d.angle = 90;
    d.angleVar = 25;
    d.speed = 190;
    d.speedVar = 45;
    d.life = 3.2f;
    d.lifeVar = 0.8f;
    d.startSize = 9;
    d.startSizeVar = 3;
    d.startColor = {0.6f, 0.6f, 0.6f, 1};
    d.startColorVar = {0.4f, 0.4f, 0.4f, 0.1f};
    d.endColor = {0.15f, 0.15f, 0.15f, 0.2f};
    d.endColorVar = {0.1f, 0.1f, 0.1f, 0.2f};
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::sun() {
    ParticleDef d;
    d.totalParticles = 320;
    d.angle = 90;
    d.angleVar = 180;
    d.speed = 22;
    d.speedVar = 6;
    d.life = 0.9f;
    d.lifeVar = 0.4f;
    d.startSize = 34;
    d.startSizeVar = 10;
    d.startColor = {0.8f, 0.3f, 0.1f, 1};
    d.endColor = {0, 0, 0, 1};
    d.blendAdditive = true;
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::fire() {
    ParticleDef d;
    d.totalParticles = 260;
    d.angle = 90;
    d.angleVar = 12;
    d.speed = 65;
    d.speedVar = 18;
    d.positionVar = {36, 16};
    d.life = 2.6f;
    d.lifeVar = 0.3f;
    d.startSize = 50;
    d.startSizeVar = 12;
    d.startColor = {0.8f, 0.3f, 0.1f, 1};
    d.endColor = {0, 0, 0, 1};
    d.blendAdditive = true;
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::galaxy() {
    ParticleDef d;
    d.totalParticles = 220;
    d.angle = 90;
    d.angleVar = 180;
    d.speed = 55;
    d.speedVar = 12;
    d.radialAccel = -75;
    d.tangentialAccel = 85;
    d.life = 4;
    d.lifeVar = 1;
    d.startSize = 36;
    d.startSizeVar = 10;
    d.startColor = {0.15f, 0.3f, 0.8f, 1};
    d.startColorVar = {0, 0, 0.2f, 0.1f};
    d.endColor = {0, 0, 0, 1};
    d.blendAdditive = true;
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::flower() {
    ParticleDef d;
    d.totalParticles = 240;
    d.angle = 90;
    d.angleVar = 180;
    d.speed = 85;
    d.speedVar = 12;
    d.radialAccel = -65;
    d.tangentialAccel = 18;
    d.life = 4;
    d.lifeVar = 1;
    d.startSize = 28;
    d.startSizeVar = 10;
    d.startColor = {0.5f, 0.5f, 0.5f, 1};
    d.startColorVar = {0.5f, 0.5f, 0.5f, 0.4f};
    d.endColor = {0, 0, 0, 1};
    d.blendAdditive = true;
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::meteor() {
    ParticleDef d;
    d.totalParticles = 160;
    d.gravity = {-180, 180};
    d.angle = 90;
    d.angleVar = 180;
    d.speed = 16;
    d.speedVar = 5;
    d.life = 1.8f;
    d.lifeVar = 0.8f;
    d.startSize = 56;
    d.startSizeVar = 10;
    d.startColor = {0.25f, 0.4f, 0.75f, 1};
    d.startColorVar = {0, 0, 0.2f, 0.1f};
    d.endColor = {0, 0, 0, 1};
    d.blendAdditive = true;
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::spiral() {
    ParticleDef d;
    d.totalParticles = 480;
    d.mode = EmitterMode::Radius;
    d.startRadius = 0;
    d.endRadius = 260;
    d.endRadiusVar = 20;
    d.rotatePerSecond = 160;
    d.angle = 90;
    d.angleVar = 0;
    d.life = 6;
    d.lifeVar = 0;
    d.startSize = 18;
    d.startSizeVar = 4;
    d.endSize = 30;
    d.startColor = {0.5f, 0.5f, 0.5f, 1};
    d.startColorVar = {0.5f, 0.5f, 0.5f, 0};
    d.endColor = {0.5f, 0.5f, 0.5f, 1};
    d.endColorVar = {0.5f, 0.5f, 0.5f, 0};
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::smoke() {
    ParticleDef d;
    d.totalParticles = 200;
    d.angle = 90;
    d.angleVar = 6;
    d.speed = 28;
    d.speedVar = 10;
    d.positionVar = {24, 0};
    d.life = 4;
    d.lifeVar = 1;
    d.startSize = 56;
    d.startSizeVar = 12;
    d.endSize = 96;
    d.startColor = {0.8f, 0.8f, 0.8f, 1};
    d.startColorVar = {0.03f, 0.03f, 0.03f, 0};
    d.endColor = {0.5f, 0.5f, 0.5f, 0};
    d.emissionRate = steadyRate(d);
    return d;
}

ParticleDef ParticlePresets::snow() {
    ParticleDef d;
    d.totalParticles = 700;
    d.gravity = {0, -1};
    d.angle = -90;
    d.angleVar = 6;
    d.speed = 6;
    d.speedVar = 2;
    d.radialAccelVar = 1;
    d.tangentialAccelVar = 1;
    d.positionVar = {kHalfScreenWidth, 0};
    d.life = 40;
    d.lifeVar = 12;
    d.startSize = 10;
    d.startSizeVar = 5;
    d.startColor = {1, 1, 1, 1};
    d.endColor = {1, 1, 1, 0};
    d.emissionRate = 12;
    return d;
}

ParticleDef ParticlePresets::rain() {
    ParticleDef d;
    d.totalParticles = 1000;
    d.gravity = {12, -12};
    d.angle = -90;
    d.angleVar = 4;
    d.speed = 140;
    d.speedVar = 30;
    d.radialAccelVar = 1;
    d.tangentialAccelVar = 1;
    d.positionVar = {kHalfScreenWidth, 0};
    d.life = 4.5f;
    d.startSize = 4;
    d.startSizeVar = 2;
    d.startColor = {0.7f, 0.8f, 1, 1};
    d.endColor = {0.7f, 0.8f, 1, 0.5f};
    d.emissionRate = 24;
    return d;
}

}  // namespace engine
