#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Turns the target to an angle over a duration, the short way round.
class RotateTo : public TimedAction {
public:
    // `duration` seconds, `degrees` clockwise. Auto-released.
    static RotateTo* create(float duration, float degrees);
    void begin(Node* target) override;
    void update(float t) override;
    // No reverse exists: a copy.
    Action* reverse() const override;
    Action* clone() const override;

private:
    RotateTo(double duration, float degrees);

    float end_;
    float start_ = 0;
    float delta_ = 0;
};

}  // namespace engine
