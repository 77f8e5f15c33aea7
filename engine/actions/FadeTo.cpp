#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, int opacity) { return autoreleased(new FadeTo(duration, opacity)); }

FadeTo::FadeTo(double duration, int opacity) : TimedAction(duration), end_(opacity) {}

void FadeTo::begin(Node* target) {
    TimedAction::begin(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    // From 255 to 100, t = 0.5 gives 177.5, which lround takes to 178.
    if (target_) target_->setOpacity(static_cast<int>(std::lround(start_ + (end_ - start_) * t)));
}

Action* FadeTo::reverse() const { return clone(); }

Action* FadeTo::clone() const { return create(static_cast<float>(duration_), end_); }

}  // namespace engine
