#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Does nothing for a duration (a pause inside a sequence).
class DelayTime : public ActionInterval {
public:
    // `duration` seconds. Auto-released.
    static DelayTime* create(float duration);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // The same delay.
    Action* reverse() const override;
    Action* clone() const override;

private:
    explicit DelayTime(double duration);
};

}  // namespace engine
