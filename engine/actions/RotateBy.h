#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Turns the target by an angle over a duration.
class RotateBy : public TimedAction {
public:
    // `duration` seconds, `degrees` clockwise. Auto-released.
    static RotateBy* create(float duration, float degrees);
    void begin(Node* target) override;
    void update(float t) override;
    // The turn by -degrees.
    Action* reverse() const override;
    Action* clone() const override;

private:
    RotateBy(double duration, float degrees);

    float degrees_;
    float start_ = 0;
};

}  // namespace engine
