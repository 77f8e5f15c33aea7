#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Scales the target to a scale over a duration.
class ScaleTo : public TimedAction {
public:
    // `duration` seconds. Auto-released.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void begin(Node* target) override;
    void update(float t) override;
    // No reverse exists: a copy.
    Action* reverse() const override;
    Action* clone() const override;

private:
    ScaleTo(double duration, float scaleX, float scaleY);

    float endX_;
    float endY_;
    float startX_ = 1;
    float startY_ = 1;
};

}  // namespace engine
