#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Multiplies the target's scale by factors over a duration.
class ScaleBy : public TimedAction {
public:
    // `duration` seconds; factors for x and y. Auto-released.
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void begin(Node* target) override;
    void update(float t) override;
    // The scale by 1/factor.
    Action* reverse() const override;
    Action* clone() const override;

private:
    ScaleBy(double duration, float scaleX, float scaleY);

    float factorX_;
    float factorY_;
    float startX_ = 1;
    float startY_ = 1;
};

}  // namespace engine
