#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Changes the target's opacity from its current value to another over a duration.
class FadeTo : public TimedAction {
public:
    // `duration` seconds, `opacity` 0-255. Auto-released.
    static FadeTo* create(float duration, int opacity);
    void begin(Node* target) override;
    void update(float t) override;
    // No reverse exists: a copy.
    Action* reverse() const override;
    Action* clone() const override;

private:
    FadeTo(double duration, int opacity);

    int end_;
    int start_ = 255;
};

}  // namespace engine
