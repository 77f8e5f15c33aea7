#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Raises the target's opacity from 0 to 255 over a duration.
class FadeIn : public TimedAction {
public:
    // `duration` seconds. Auto-released.
    static FadeIn* create(float duration);
    void begin(Node* target) override;
    void update(float t) override;
    // A FadeOut of the same duration.
    Action* reverse() const override;
    Action* clone() const override;

private:
    explicit FadeIn(double duration);
};

}  // namespace engine
