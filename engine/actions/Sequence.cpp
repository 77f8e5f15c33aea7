#include "engine/actions/Sequence.h"

#include <algorithm>


namespace engine {

namespace {

double totalDuration(const std::vector<Retained<Action>>& parts) {
    double total = 0;
    for (const Retained<Action>& part : parts) total += part->duration();
    return total;
}

}  // namespace

Sequence* Sequence::create(std::initializer_list<Action*> actions) { return create(std::vector<Action*>(actions)); }

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    std::vector<Retained<Action>> parts = retainedParts(actions);
    const double duration = totalDuration(parts);
    return autoreleased(new Sequence(duration, std::move(parts)));
}

Sequence::Sequence(double duration, std::vector<Retained<Action>> parts) : ActionGroup(duration, std::move(parts)) {
    double start = 0;
    for (const Retained<Action>& part : parts_) {
        starts_.push_back(start);
        start += part->duration();
    }
}

void Sequence::begin(Node* target) {
    TimedAction::begin(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::updateElapsed(double elapsed) {
    while (target_ && current_ < parts_.size()) {
        Action* part = parts_[current_].get();
        const double start = starts_[current_];
        const double length = part->duration();
        if (!currentStarted_) {
            part->begin(target_);
            currentStarted_ = true;
        }
        if (elapsed < start + length - kTimeEpsilon) {
            advancePart(part, elapsed - start);
            return;
        }
        advancePart(part, length);
        // The part may have ended this sequence (a call-back that removed the node).
        if (!target_) return;
        part->stop();
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    if (current_ < parts_.size() && currentStarted_) parts_[current_]->stop();
    currentStarted_ = false;
    // Puts the index past the end, so later updates find nothing to run until begin() resets it.
    current_ = parts_.size();
    TimedAction::stop();
}

Action* Sequence::reverse() const {
    std::vector<Action*> reversed;
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) reversed.push_back((*it)->reverse());
    return create(reversed);
}

Action* Sequence::clone() const { return create(clonedParts()); }

}  // namespace engine
