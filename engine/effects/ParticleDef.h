#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// How particles move: flying off with a speed under gravity and accelerations, or circling
// the emitter on a changing radius.
enum class EmitterMode { Gravity, Radius };

// Everything that makes the look of a particle system. Each "Var" is the spread around its
// value: a particle takes value + var * r with r uniform in [-1, 1]. Angles in degrees,
// counter-clockwise from the +x axis; times in seconds; lengths in points; colour
// components 0..1 (values outside are clamped when a particle is born).
struct ParticleDef {
    // End size / end radius equal to the particle's start value.
    static constexpr float kSameAsStart = -1;
    // An emitter that never stops.
    static constexpr float kForever = -1;

    int capacity = 100;           // the most particles alive at once (memory is reserved)
    float duration = kForever;          // seconds of emission; kForever = until stopped
    EmitterMode mode = EmitterMode::Gravity;

    // Gravity mode.
    Point gravity{0, 0};                // points/s^2
    float speed = 100;                  // points/s at birth
    float speedSpread = 0;
    float radialAccel = 0;              // points/s^2 away from the emitter (negative: towards)
    float radialAccelSpread = 0;
    float tangentialAccel = 0;          // points/s^2 around the emitter, counter-clockwise
    float tangentialAccelSpread = 0;

    // Radius mode.
    float startRadius = 0;              // points from the emitter at birth
    float startRadiusSpread = 0;
    float endRadius = kSameAsStart;     // points from the emitter at death
    float endRadiusSpread = 0;
    float rotatePerSecond = 0;          // degrees/s around the emitter
    float rotatePerSecondSpread = 0;

    float angle = 90;                   // direction of flight (radius mode: start angle)
    float angleSpread = 0;
    float life = 1;                     // seconds a particle lives
    float lifeSpread = 0;
    float startSize = 16;               // points across
    float startSizeSpread = 0;
    float endSize = kSameAsStart;
    float endSizeSpread = 0;
    float startSpin = 0;                // degrees clockwise at birth
    float startSpinSpread = 0;
    float endSpin = 0;                  // degrees clockwise at death
    float endSpinSpread = 0;
    RgbaF startColour{1, 1, 1, 1};
    RgbaF startColourSpread{0, 0, 0, 0};
    RgbaF endColour{1, 1, 1, 0};
    RgbaF endColourSpread{0, 0, 0, 0};
    float emissionRate = 100;           // particles born per second while emitting
    Point positionSpread{0, 0};            // spread of birth positions around the emitter
    bool additive = false;         // additive blending (glows) instead of alpha blending
};

}  // namespace engine
