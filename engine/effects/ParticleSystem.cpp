#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/effects/RandomSpread.h"
#include "engine/scene/Painter.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180;
// A particle born with no life (life + spread <= 0) still gets this much, so its rates of
// change stay finite; it dies in the next step.
constexpr float kShortestLife = 1e-4f;
// Float frame times leave the births owed a little short of whole numbers.
constexpr double kWholeBirth = 1e-4;

// Each system gets its own seed: systems made in the same frame do not emit in lockstep,
// and the run of seeds is the same in every run of the process.
long systemsMade = 0;

long nextSystemSeed() { return 0x5DEECE66L + 7919L * ++systemsMade; }

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void ParticleSystem::restartSeeds() { systemsMade = 0; }

ParticleSystem* ParticleSystem::create(const ParticleDef& def) {
    return autoreleased(new ParticleSystem(def));
}

ParticleSystem* ParticleSystem::withCapacity(const ParticleDef& def, int capacity) {
    ParticleDef sized = def;
    sized.capacity = std::max(capacity, 0);
    if (def.capacity > 0) {
        sized.emissionRate = def.emissionRate * static_cast<float>(sized.capacity) /
                             static_cast<float>(def.capacity);
    }
    return create(sized);
}

ParticleSystem::ParticleSystem(const ParticleDef& def) : def_(def), random_(nextSystemSeed()) {
    def_.capacity = std::max(def_.capacity, 0);
    particles_.reserve(static_cast<std::size_t>(def_.capacity));
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    if (finished_ || hasTimer(kUpdateKey)) return;
    everyFrame([this](float dt) { step(dt); }, kUpdateKey);
}

float ParticleSystem::spread() { return randomMinus1To1(random_); }

void ParticleSystem::restart() {
    if (!particles_.empty()) markPictureChanged();
    particles_.clear();
    owedBirths_ = 0;
    elapsed_ = 0;
    active_ = true;
    finished_ = false;
    if (isRunning() && !hasTimer(kUpdateKey)) {
        everyFrame([this](float dt) { step(dt); }, kUpdateKey);
    }
}

void ParticleSystem::stopEmitting() {
    active_ = false;
    owedBirths_ = 0;
}

void ParticleSystem::step(float dt) {
    if (finished_) return;
    // Live particles move every step, the last one dying clears the picture, and an emitter
    // with a rate counts as moving: a birth is due within a few steps.
    const bool hadParticles = !particles_.empty() || (active_ && def_.emissionRate > 0);
    if (active_) {
        auto capacity = static_cast<std::size_t>(def_.capacity);
        // Births owed accumulate while there is room; a count within a hair of whole is
        // paid at once, so a burst of n particles at n / duration per second gives all n.
        if (def_.emissionRate > 0 && particles_.size() < capacity) {
            owedBirths_ += static_cast<double>(def_.emissionRate) * dt;
            while (particles_.size() < capacity && owedBirths_ >= 1 - kWholeBirth) {
                emitParticle();
                owedBirths_ -= 1;
            }
            // A full system owes nothing: deaths are refilled at the rate, not in a rush.
            if (particles_.size() >= capacity || owedBirths_ < 0) owedBirths_ = 0;
        }
        elapsed_ += dt;
        if (def_.duration >= 0 && elapsed_ > def_.duration) stopEmitting();
    }
    // Dead particles are replaced by the last one: order does not matter and nothing moves
    // in memory beyond one copy.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive <= 0) {
            particle = particles_.back();
            particles_.pop_back();
            continue;
        }
        moveParticle(particle, dt);
        ++i;
    }
    if (hadParticles || !particles_.empty()) markPictureChanged();
    if (!active_ && particles_.empty()) finish();
}

void ParticleSystem::finish() {
    finished_ = true;
    cancelTimer(kUpdateKey);
    // The scheduler keeps the node alive until this call-back returns.
    if (autoRemoveOnFinish_) removeFromParent();
}

void ParticleSystem::emitParticle() {
    Particle p;
    float life = std::max(def_.life + def_.lifeSpread * spread(), kShortestLife);
    p.timeToLive = life;
    p.position = {def_.positionSpread.x * spread(), def_.positionSpread.y * spread()};

    RgbaF start{clamp01(def_.startColour.r + def_.startColourSpread.r * spread()),
                  clamp01(def_.startColour.g + def_.startColourSpread.g * spread()),
                  clamp01(def_.startColour.b + def_.startColourSpread.b * spread()),
                  clamp01(def_.startColour.a + def_.startColourSpread.a * spread())};
    RgbaF end{clamp01(def_.endColour.r + def_.endColourSpread.r * spread()),
                clamp01(def_.endColour.g + def_.endColourSpread.g * spread()),
                clamp01(def_.endColour.b + def_.endColourSpread.b * spread()),
                clamp01(def_.endColour.a + def_.endColourSpread.a * spread())};
    p.colour = start;
    p.deltaColour = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    float startSize = std::max(0.0f, def_.startSize + def_.startSizeSpread * spread());
    p.size = startSize;
    if (def_.endSize != ParticleDef::kSameAsStart) {
        float endSize = std::max(0.0f, def_.endSize + def_.endSizeSpread * spread());
        p.deltaSize = (endSize - startSize) / life;
    }

    float startSpin = def_.startSpin + def_.startSpinSpread * spread();
    float endSpin = def_.endSpin + def_.endSpinSpread * spread();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    float angle = (def_.angle + def_.angleSpread * spread()) * kDegreesToRadians;
    if (def_.mode == EmitterMode::Gravity) {
        float speed = def_.speed + def_.speedSpread * spread();
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = def_.radialAccel + def_.radialAccelSpread * spread();
        p.tangentialAccel = def_.tangentialAccel + def_.tangentialAccelSpread * spread();
    } else {
        float startRadius = def_.startRadius + def_.startRadiusSpread * spread();
        float endRadius = def_.endRadius == ParticleDef::kSameAsStart
                              ? startRadius
                              : def_.endRadius + def_.endRadiusSpread * spread();
        p.angle = angle;
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angularSpeed = (def_.rotatePerSecond + def_.rotatePerSecondSpread * spread()) * kDegreesToRadians;
        p.position = p.position + Point{std::cos(angle) * startRadius, std::sin(angle) * startRadius};
    }
    particles_.push_back(p);
}

void ParticleSystem::moveParticle(Particle& p, float dt) const {
    if (def_.mode == EmitterMode::Gravity) {
        Point radial{0, 0};
        float length = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y);
        if (length > 0) radial = p.position * (1 / length);
        Point tangential{-radial.y, radial.x};
        Point accel = radial * p.radialAccel + tangential * p.tangentialAccel + def_.gravity;
        p.velocity = p.velocity + accel * dt;
        p.position = p.position + p.velocity * dt;
    } else {
        p.angle += p.angularSpeed * dt;
        p.radius += p.deltaRadius * dt;
        p.position = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
    }
    p.colour = {p.colour.r + p.deltaColour.r * dt, p.colour.g + p.deltaColour.g * dt,
               p.colour.b + p.deltaColour.b * dt, p.colour.a + p.deltaColour.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

namespace {

std::uint8_t unitToByte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

// One particle's quad: turned clockwise in a y-up space, then placed by the node's transform
// (its linear part for the corner offsets).
void placeQuad(const Particle& p, const AffineTransform& world, float opacity, const Painter::Run& run, Quad& quad) {
    constexpr float kRadians = 3.14159265f / 180.0f;
    const float half = std::max(p.size, 0.0f) / 2;
    const float cosine = std::cos(p.rotation * kRadians) * half;
    const float sine = std::sin(p.rotation * kRadians) * half;
    const Point right{cosine, -sine};
    const Point up{sine, cosine};
    const Point worldRight{world.a * right.x + world.c * right.y, world.b * right.x + world.d * right.y};
    const Point worldUp{world.a * up.x + world.c * up.y, world.b * up.x + world.d * up.y};
    const Point centre = world.apply(p.position);
    const float alpha = std::clamp(p.colour.a, 0.0f, 1.0f) * opacity;
    const std::uint32_t packed = packColour(unitToByte(p.colour.r), unitToByte(p.colour.g), unitToByte(p.colour.b), alpha);
    const Point bl = centre - worldRight - worldUp;
    const Point br = centre + worldRight - worldUp;
    const Point tl = centre - worldRight + worldUp;
    const Point tr = centre + worldRight + worldUp;
    quad.corners[0] = {bl.x, bl.y, run.left, run.bottom, packed};
    quad.corners[1] = {br.x, br.y, run.right, run.bottom, packed};
    quad.corners[2] = {tl.x, tl.y, run.left, run.top, packed};
    quad.corners[3] = {tr.x, tr.y, run.right, run.top, packed};
}

}  // namespace

void ParticleSystem::drawContent(Painter& painter, const AffineTransform& world, float opacity) const {
    Texture* texture = texture_.get();
    if (particles_.empty() || !texture || !texture->isValid()) return;
    std::size_t done = 0;
    while (done < particles_.size()) {
        const Painter::Run run = painter.layRun(*texture, blendMode(), particles_.size() - done);
        if (run.count == 0) return;
        for (std::size_t i = 0; i < run.count; ++i) placeQuad(particles_[done + i], world, opacity, run, run.quads[i]);
        done += run.count;
    }
}

}  // namespace engine
