/*
 * Builds a particle system in stages: emitterFor picks a preset and a texture path by number,
 * createParticleSystem creates the system and loads the texture, and applyExtras overrides single
 * settings for the few numbers that need it. The extras come last so that they win over the
 * preset's values.
 */
#include "Classes/effects/ParticlesUtil.h"

#include <optional>

#include "Classes/host/Globals.h"
#include "engine/effects/ParticlePresets.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/ImageCache.h"

namespace hexstars {

namespace {

// The path points at a string literal, so it stays valid however long the Emitter is kept.
struct Emitter {
    engine::ParticleDef def;
    const char* texture;
};

std::optional<Emitter> emitterFor(int number) {
    using engine::ParticlePresets;
    switch (number) {
    case 0: return Emitter{ParticlePresets::sun(), "pic/fire.png"};
    case 1: return Emitter{ParticlePresets::fireworks(), "pic/stars.png"};
    case 2: return Emitter{ParticlePresets::fire(), "pic/fire.png"};
    case 3: return Emitter{ParticlePresets::galaxy(), "pic/fire.png"};
    case 4: return Emitter{ParticlePresets::flower(), "pic/stars.png"};
    case 5: return Emitter{ParticlePresets::meteor(), "pic/fire.png"};
    case 6: return Emitter{ParticlePresets::spiral(), "pic/fire.png"};
    case 7: return Emitter{ParticlePresets::explosion(), "pic/snow.png"};
    case 8: return Emitter{ParticlePresets::smoke(), "pic/fire.png"};
    case 9: return Emitter{ParticlePresets::snow(DESIGNSIZE.width / 2), "pic/snow.png"};
    case 10: return Emitter{ParticlePresets::rain(DESIGNSIZE.width / 2), "pic/fire.png"};
    default: return std::nullopt;
    }
}

// The extra settings of a number, applied after the texture in this order.
void applyExtras(int number, engine::ParticleSystem& system) {
    switch (number) {
    case 7:
        system.removeWhenDone(true);
        // Fireworks are light: drawn over, the preset's warm colours fading out to brown read
        // as dull blobs; added, the dense ring glows and each spark fades into the sky.
        system.setAdditive(true);
        break;
    case 9:
        system.setLife(3.0f);
        system.setLifeSpread(1.0f);
        system.setGravity({0, -10});
        system.setSpeed(130);
        system.setSpeedSpread(30);
        system.setStartColour({0.1f, 0.9f, 0.9f, 1.0f});
        system.setStartColourSpread({1.0f, 1.0f, 0.0f, 0.0f});
        // Balances births against the average life so that the system stays about full: at a life
        // of 3, a capacity of 300 gives 100 particles a second. It reads life() back, so setLife
        // must come first.
        system.setEmissionRate(static_cast<float>(system.capacity()) / system.life());
        break;
    case 10:
        system.setLife(4.0f);
        break;
    default:
        break;
    }
}

}  // namespace

engine::ParticleSystem* ParticlesUtil::createParticleSystem(int number) {
    const std::optional<Emitter> emitter = emitterFor(number);
    // An unknown number ends here, before anything is created or loaded; null also comes back when
    // the engine creates no system.
    if (!emitter) return nullptr;
    engine::ParticleSystem* system = engine::ParticleSystem::create(emitter->def);
    if (!system) return nullptr;
    system->setTexture(engine::ImageCache::shared().load(emitter->texture));
    applyExtras(number, *system);
    return system;
}

}  // namespace hexstars
