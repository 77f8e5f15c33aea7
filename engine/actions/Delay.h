#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Does nothing for a duration (a pause inside a sequence).
class Delay : public TimedAction {
public:
    // `duration` seconds. Auto-released.
    static Delay* create(float duration);
    void begin(Node* target) override;
    void update(float t) override;
    // The same delay.
    Action* reverse() const override;
    Action* clone() const override;

private:
    explicit Delay(double duration);
};

}  // namespace engine
