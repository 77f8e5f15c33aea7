#pragma once

#include "engine/actions/TimedAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by a vector over a duration. It applies increments, so several moves on one node at once add up, and other changes of the position during the move are kept.
class MoveBy : public TimedAction {
public:
    // `duration` seconds, `delta` design points. Auto-released.
    static MoveBy* create(float duration, Point delta);
    void begin(Node* target) override;
    void update(float t) override;
    // The move by -delta.
    Action* reverse() const override;
    Action* clone() const override;

private:
    MoveBy(double duration, Point delta);

    Point delta_;
    Point start_;
    Point previous_;
};

}  // namespace engine
