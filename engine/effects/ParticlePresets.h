#pragma once

#include "engine/effects/ParticleDef.h"

namespace engine {

// The engine's ready-made emitters, each a definition the game may change before or after
// creating the system. None sets a texture. The snow and rain emitters spread their
// particles over 240 points either side of the emitter (half the design width), to be
// placed at the top middle of the screen.
class ParticlePresets {
public:
    // A one-off burst in every direction: 600 particles in 0.1 s, living about 1.5 s.
    static ParticleDef explosion();
    // A fountain of sparks shot upwards, falling back under gravity.
    static ParticleDef fireworks();
    // A glowing ball of short-lived particles.
    static ParticleDef sun();
    // Flames rising from a wide base.
    static ParticleDef fire();
    // Blue particles swirling inwards around the emitter.
    static ParticleDef galaxy();
    // Multicoloured petals drawn back towards the centre.
    static ParticleDef flower();
    // A comet-like glow whose trail drifts up and to the left.
    static ParticleDef meteor();
    // Arms spiralling outwards (radius mode).
    static ParticleDef spiral();
    // Grey puffs rising and growing.
    static ParticleDef smoke();
    // Flakes drifting slowly down, born across `halfWidth` design points either side of the
    // emitter.
    static ParticleDef snow(float halfWidth);
    // Streaks falling fast and slightly slanted, born across `halfWidth` design points either
    // side of the emitter.
    static ParticleDef rain(float halfWidth);
};

}  // namespace engine
