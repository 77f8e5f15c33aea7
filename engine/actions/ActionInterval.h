#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that runs over a fixed duration. Subclasses implement update(t) with t the
// progress from 0 to 1; step() sums dt in double precision and clamps t at 1.
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getDuration() const override { return duration_; }
    double getElapsed() const { return elapsed_; }

    // Applies progress t (0 = start, 1 = end) to the target.
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(double duration);

    double duration_ = 0;
    double elapsed_ = 0;
    bool firstStep_ = true;
};

// An action with no duration: it acts on its first step and is done.
class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    double getDuration() const override { return 0; }

    // The instant's effect on its target.
    virtual void execute() = 0;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

}  // namespace engine
