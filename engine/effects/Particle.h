#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One live particle. Drawing reads position, size, colour and rotation; the rest is
// the motion the system integrates. Positions are in the system node's own coordinates,
// with the emitter at (0, 0).
struct Particle {
    Point position;
    float size = 0;           // points across
    RgbaF colour;
    float rotation = 0;       // degrees clockwise
    float timeToLive = 0;     // seconds left

    RgbaF deltaColour;       // per second
    float deltaSize = 0;      // points per second
    float deltaRotation = 0;  // degrees per second

    // Gravity mode.
    Point velocity;           // points per second
    float radialAccel = 0;
    float tangentialAccel = 0;

    // Radius mode.
    float angle = 0;          // radians around the emitter
    float angularSpeed = 0;   // radians per second
    float radius = 0;
    float deltaRadius = 0;    // points per second
};

}  // namespace engine
