#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target to a position over a duration. It moves by increments, like MoveBy, so
// relative moves running alongside (a bob) add to it and the target lands on the position
// plus what they moved it by. Two moves to different points on one node fight: stop the
// running one before starting the next.
class MoveTo : public TimedAction {
public:
    // `duration` seconds, `position` in the parent's design points. Auto-released.
    static MoveTo* create(float duration, Point position);
    void begin(Node* target) override;
    void update(float t) override;
    // No reverse exists: a copy.
    Action* reverse() const override;
    Action* clone() const override;

private:
    MoveTo(double duration, Point position);

    Point end_;
    Point delta_;
    Point start_;
    Point previous_;
};

}  // namespace engine
