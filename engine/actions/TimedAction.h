#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that runs over a fixed duration. Subclasses implement update(t) with t the
// progress from 0 to 1; step() sums dt in double precision and reaches t = 1 once the elapsed
// time is within 1e-6 s of the duration.
class TimedAction : public Action {
public:
    void begin(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }

    // Applies progress t (0 = start, 1 = end) to the target.
    virtual void update(float t) = 0;
    // Applies the state `elapsed` seconds after the start. The default maps it to update(t);
    // composites override it to hand exact times to their parts.
    virtual void updateElapsed(double elapsed);

    // Progress 0..1 of `elapsed` seconds into `duration` (1 once it reaches the duration).
    static float progressOf(double elapsed, double duration);

protected:
    explicit TimedAction(double duration);

    // Advances a part of a composite to `elapsed` seconds after the part's own start
    // (an instant part acts once).
    static void advancePart(Action* part, double elapsed);

    double duration_ = 0;
    double elapsed_ = 0;
};

}  // namespace engine
