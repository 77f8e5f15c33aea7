#pragma once

#include "engine/actions/ScaleAction.h"

namespace engine {

// Scales the target to a scale over a duration.
class ScaleTo : public ScaleAction {
public:
    // `duration` seconds. Auto-released.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    // No reverse exists: a copy.
    Action* reverse() const override;
    Action* clone() const override;

private:
    ScaleTo(double duration, float scaleX, float scaleY) : ScaleAction(duration, scaleX, scaleY) {}

    float endScale(float, float scale) const override { return scale; }
};

}  // namespace engine
