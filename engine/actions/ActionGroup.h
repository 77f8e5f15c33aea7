#pragma once

#include <utility>
#include <vector>

#include "engine/actions/TimedAction.h"
#include "engine/base/Retained.h"

namespace engine {

// An action made of other actions, run one after another (Sequence) or together (Spawn): it
// holds its parts and steps them by elapsed time, so a part ends within 1e-6 s of its own
// duration whatever the group's length.
class ActionGroup : public TimedAction {
public:
    // Steps by elapsed time: t × the group's duration.
    void update(float t) override { updateElapsed(static_cast<double>(t) * duration_); }

protected:
    ActionGroup(double duration, std::vector<Retained<Action>> parts)
        : TimedAction(duration), parts_(std::move(parts)) {}

    // The given actions held as parts, empty entries skipped.
    static std::vector<Retained<Action>> retainedParts(const std::vector<Action*>& actions);
    // A fresh copy of every part, in order, for a clone.
    std::vector<Action*> clonedParts() const;

    std::vector<Retained<Action>> parts_;
};

}  // namespace engine
