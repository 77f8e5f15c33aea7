#pragma once

#include "engine/actions/TimedAction.h"

namespace engine {

// Moves the target's scale from where it is at the start to an end over a duration; ScaleTo
// and ScaleBy differ only in how the end follows from the start.
class ScaleAction : public TimedAction {
public:
    void begin(Node* target) override;
    void update(float t) override;

protected:
    ScaleAction(double duration, float x, float y) : TimedAction(duration), x_(x), y_(y) {}

    // The end scale of one axis, given the target's scale at the start and this action's value
    // for that axis (ScaleTo: the scale itself, ScaleBy: its factor).
    virtual float endScale(float start, float value) const = 0;

    float x_;  // the action's values for x and y
    float y_;

private:
    float startX_ = 1;
    float startY_ = 1;
    float endX_ = 1;
    float endY_ = 1;
};

}  // namespace engine
