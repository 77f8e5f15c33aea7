#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One finger (or the mouse) on the screen, in design points.
class Touch {
public:
    Touch() = default;
    Touch(int id, Point location) : id_(id), location_(location), previous_(location), start_(location) {}

    int id() const { return id_; }
    Point location() const { return location_; }
    Point previousLocation() const { return previous_; }
    Point startLocation() const { return start_; }
    // Moves the touch: the current location becomes the previous one.
    void moveTo(Point location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Point location_;
    Point previous_;
    Point start_;
};

}  // namespace engine
