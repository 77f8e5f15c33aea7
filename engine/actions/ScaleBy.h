#pragma once

#include "engine/actions/ScaleAction.h"

namespace engine {

// Multiplies the target's scale by factors over a duration.
class ScaleBy : public ScaleAction {
public:
    // `duration` seconds; factors for x and y. Auto-released.
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    // The scale by 1/factor.
    Action* reverse() const override;
    Action* clone() const override;

private:
    ScaleBy(double duration, float scaleX, float scaleY) : ScaleAction(duration, scaleX, scaleY) {}

    float endScale(float start, float factor) const override { return start * factor; }
};

}  // namespace engine
