#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"

namespace engine {

namespace {

double longest(const std::vector<Retained<Action>>& parts) {
    double length = 0;
    for (const Retained<Action>& part : parts) length = std::max(length, part->duration());
    return length;
}

}  // namespace

Spawn* Spawn::create(std::initializer_list<Action*> actions) { return create(std::vector<Action*>(actions)); }

Spawn* Spawn::create(const std::vector<Action*>& actions) {
    std::vector<Retained<Action>> parts = retainedParts(actions);
    const double duration = longest(parts);
    return autoreleased(new Spawn(duration, std::move(parts)));
}

Spawn::Spawn(double duration, std::vector<Retained<Action>> parts) : ActionGroup(duration, std::move(parts)) {}

void Spawn::begin(Node* target) {
    TimedAction::begin(target);
    // Cleared on every begin, so the same spawn can run again.
    finished_.assign(parts_.size(), false);
    for (const Retained<Action>& part : parts_) part->begin(target);
}

void Spawn::updateElapsed(double elapsed) {
    for (std::size_t i = 0; i < parts_.size() && target_; ++i) {
        if (finished_[i]) continue;
        Action* part = parts_[i].get();
        const double length = part->duration();
        if (elapsed < length - kTimeEpsilon) {
            advancePart(part, elapsed);
            continue;
        }
        advancePart(part, length);
        if (!target_) return;
        part->stop();
        finished_[i] = true;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        // The flags are empty before the first begin(), and then no part is stopped.
        if (i < finished_.size() && !finished_[i]) parts_[i]->stop();
    }
    finished_.assign(parts_.size(), true);
    TimedAction::stop();
}

Action* Spawn::reverse() const {
    std::vector<Action*> reversed;
    for (const Retained<Action>& part : parts_) {
        Action* back = part->reverse();
        const double wait = duration_ - part->duration();
        if (wait > kTimeEpsilon) back = Sequence::create({Delay::create(static_cast<float>(wait)), back});
        reversed.push_back(back);
    }
    return create(reversed);
}

Action* Spawn::clone() const { return create(clonedParts()); }

}  // namespace engine
