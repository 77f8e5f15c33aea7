#include "engine/services/ActionRunner.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/Assert.h"

namespace engine {

void ActionRunner::addAction(Steppable* action, RefCounted* target, bool paused) {
    ENGINE_ASSERT(action != nullptr && target != nullptr);
    if (!action || !target) return;
    entries_.push_back({Retained<Steppable>(action), Retained<RefCounted>(target), paused});
    action->startOn(target);
}

void ActionRunner::removeAction(Steppable* action) {
    for (Entry& entry : entries_) {
        if (entry.removed || entry.action.get() != action) continue;
        entry.removed = true;
        entry.action->stop();
    }
    compact();
}

void ActionRunner::removeAllFromTarget(RefCounted* target) {
    bool any = false;
    for (Entry& entry : entries_) {
        if (entry.removed || entry.target.get() != target) continue;
        entry.removed = true;
        entry.action->stop();
        any = true;
    }
    if (any) compact();
}

void ActionRunner::pauseTarget(RefCounted* target) {
    for (Entry& entry : entries_) {
        if (entry.target.get() == target) entry.paused = true;
    }
}

void ActionRunner::resumeTarget(RefCounted* target) {
    for (Entry& entry : entries_) {
        if (entry.target.get() == target) entry.paused = false;
    }
}

int ActionRunner::actionCount(const RefCounted* target) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& entry) {
        return !entry.removed && entry.target.get() == target;
    }));
}

std::size_t ActionRunner::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.removed; }));
}

std::size_t ActionRunner::runningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& entry) { return !entry.removed && !entry.paused; }));
}

void ActionRunner::update(float dt) {
    stepping_ = true;
    // Entries appended while stepping are not reached this frame; the vector may grow, so
    // each entry is looked up by index and its action and target held for the step.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].paused) continue;
        Retained<Steppable> action = entries_[i].action;
        Retained<RefCounted> target = entries_[i].target;
        action->step(dt);
        if (entries_[i].removed || !action->isDone()) continue;
        entries_[i].removed = true;
        action->stop();
    }
    stepping_ = false;
    compact();
}

void ActionRunner::compact() {
    if (stepping_) return;
    // Most frames finish no action: they leave the list alone and allocate nothing.
    if (std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; })) return;
    // Releasing an entry may destroy its target, whose destructor reaches back here:
    // take the removed entries out first (keeping the order of the others), then let them go.
    std::vector<Entry> gone;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) {
            gone.push_back(std::move(entries_[i]));
            continue;
        }
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
}

void ActionRunner::clear() {
    std::vector<Entry> gone;
    gone.swap(entries_);
}

}  // namespace engine
