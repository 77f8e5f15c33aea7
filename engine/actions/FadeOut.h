#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Lowers the target's opacity from 255 to 0 over a duration.
class FadeOut : public TimedAction {
public:
    // `duration` seconds. Auto-released.
    static FadeOut* create(float duration);
    void begin(Node* target) override;
    void update(float t) override;
    // A FadeIn of the same duration.
    Action* reverse() const override;
    Action* clone() const override;

private:
    explicit FadeOut(double duration);
};

}  // namespace engine
