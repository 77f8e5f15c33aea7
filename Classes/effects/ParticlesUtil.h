#pragma once

namespace engine {
class ParticleSystem;
}

namespace hexstars {

// Numbered particle systems (0-10): the engine's ready-made emitters with the game's textures.
class ParticlesUtil {
public:
    // System `number`, not yet placed or added to a parent. Auto-released; none outside 0-10.
    // Number 7 (explosion) removes itself from its parent once finished.
    static engine::ParticleSystem* createParticleSystem(int number);
};

}  // namespace hexstars
