#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Retained.h"

namespace engine {

// The given actions held for a composite action (sequence, spawn), empty entries skipped.
inline std::vector<Retained<Action>> retainedParts(const std::vector<Action*>& actions) {
    std::vector<Retained<Action>> parts;
    parts.reserve(actions.size());
    for (Action* action : actions) {
        if (action) parts.emplace_back(action);
    }
    return parts;
}

}  // namespace engine
