/*
 * Turns raw action pointers into retained parts, and those parts into fresh copies for a new
 * group.
 */
#include "engine/actions/ActionGroup.h"

namespace engine {

std::vector<Retained<Action>> ActionGroup::retainedParts(const std::vector<Action*>& actions) {
    std::vector<Retained<Action>> parts;
    parts.reserve(actions.size());
    for (Action* action : actions) {
        if (action) parts.emplace_back(action);
    }
    return parts;
}

std::vector<Action*> ActionGroup::clonedParts() const {
    std::vector<Action*> copies;
    copies.reserve(parts_.size());
    // The copies are auto-released, so whoever takes them must retain them.
    for (const Retained<Action>& part : parts_) copies.push_back(part->clone());
    return copies;
}

}  // namespace engine
