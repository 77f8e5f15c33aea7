#pragma once

#include "engine/actions/InstantAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Puts the target at a position at once.
class Place : public InstantAction {
public:
    // Auto-released.
    static Place* create(Point position);
    void execute() override;
    // No reverse exists: a copy.
    Action* reverse() const override;
    Action* clone() const override;

private:
    explicit Place(Point position);

    Point position_;
};

}  // namespace engine
