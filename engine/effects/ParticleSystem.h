#pragma once

#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Retained.h"
#include "engine/effects/Particle.h"
#include "engine/effects/ParticleDef.h"
#include "engine/scene/BlendMode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace engine {

// A node that emits and moves particles. The simulation runs on an array reserved for
// capacity at creation (nothing is allocated per frame), stepped by a per-frame
// call-back scheduled when the node enters. An emitter with a finite duration that has
// stopped emitting and whose particles have all died unschedules itself (it then costs
// nothing per frame) and, with auto-remove on, removes itself from its parent.
// Random spreads come from a generator of the system's own, so emitting never disturbs the
// game's shared random source.
class ParticleSystem : public Node {
public:
    // The per-frame call-back's key.
    static constexpr const char* kUpdateKey = "particles";

    // A system with the look of `def`. Auto-released.
    // Systems take their seeds from one run per process; this starts the run again, so a
    // process that plays the same game twice (a test) sees the same particles both times.
    static void restartSeeds();
    static ParticleSystem* create(const ParticleDef& def);
    // The same with `capacity` particles; the emission rate is scaled with the count
    // so the system fills in the time the definition gives. Auto-released.
    static ParticleSystem* withCapacity(const ParticleDef& def, int capacity);

    void onEnter() override;
    void drawContent(Painter& painter, const AffineTransform& world, float opacity) const override;

    // Advances emission and particles by dt seconds (the scheduled call-back).
    void step(float dt);
    // Starts emitting afresh: particles cleared, duration restarted.
    void restart();
    // Stops emitting; live particles run out their lives.
    void stopEmitting();
    // True while emitting.
    bool isActive() const { return active_; }
    // True once emission has stopped and the last particle has died.
    bool isFinished() const { return finished_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // The live particles (particleCount() of them).
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleDef& definition() const { return def_; }

    // Picture drawn for every particle (nullptr: none; retained).
    void setTexture(Texture* texture) {
        texture_ = texture;
        markPictureChanged();
    }
    Texture* texture() const { return texture_.get(); }
    // Removes the node from its parent once it has finished (off by default).
    void removeWhenDone(bool on) { autoRemoveOnFinish_ = on; }
    bool removesWhenDone() const { return autoRemoveOnFinish_; }

    int capacity() const { return def_.capacity; }
    // Seconds of emission, or ParticleDef::kForever.
    void setDuration(float seconds) { def_.duration = seconds; }
    float duration() const { return def_.duration; }
    void setStartColour(RgbaF colour) { def_.startColour = colour; }
    void setStartColourSpread(RgbaF spread) { def_.startColourSpread = spread; }
    void setEndColour(RgbaF colour) { def_.endColour = colour; }
    void setEndColourSpread(RgbaF spread) { def_.endColourSpread = spread; }
    // Points/s^2 (gravity mode).
    void setGravity(Point gravity) { def_.gravity = gravity; }
    Point gravity() const { return def_.gravity; }
    // Points/s at birth (gravity mode).
    void setSpeed(float speed) { def_.speed = speed; }
    float speed() const { return def_.speed; }
    void setSpeedSpread(float spread) { def_.speedSpread = spread; }
    // Seconds a new particle lives.
    void setLife(float seconds) { def_.life = seconds; }
    float life() const { return def_.life; }
    void setLifeSpread(float spread) { def_.lifeSpread = spread; }
    // Particles per second.
    void setEmissionRate(float perSecond) { def_.emissionRate = perSecond; }
    float emissionRate() const { return def_.emissionRate; }
    // Degrees, counter-clockwise from +x.
    void setAngle(float degrees) { def_.angle = degrees; }
    void setAngleSpread(float spread) { def_.angleSpread = spread; }
    // Points across.
    void setStartSize(float size) { def_.startSize = size; }
    void setEndSize(float size) { def_.endSize = size; }
    void setPositionSpread(Point spread) { def_.positionSpread = spread; }
    void setAdditive(bool additive) {
        def_.additive = additive;
        markPictureChanged();
    }
    bool isAdditive() const { return def_.additive; }
    BlendMode blendMode() const { return def_.additive ? BlendMode::Additive : BlendMode::Alpha; }

protected:
    explicit ParticleSystem(const ParticleDef& def);

private:
    void emitParticle();
    void moveParticle(Particle& particle, float dt) const;
    // A spread factor in [-1, 1].
    float spread();
    void finish();

    ParticleDef def_;
    std::vector<Particle> particles_;
    Retained<Texture> texture_;
    PrivateRandom random_;
    double owedBirths_ = 0;  // particles due to be born, fractional
    double elapsed_ = 0;
    bool active_ = true;
    bool finished_ = false;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace engine
