#include "engine/actions/FadeIn.h"

#include <cmath>

#include "engine/actions/FadeOut.h"
#include "engine/scene/Node.h"

namespace engine {

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

FadeIn::FadeIn(double duration) : TimedAction(duration) {}

// A fade-in starts from transparent at once, so the frame in which it is started does not
// show its node at full opacity before the first step.
void FadeIn::begin(Node* target) {
    TimedAction::begin(target);
    if (target_) target_->setOpacity(0);
}

void FadeIn::update(float t) {
    if (target_) target_->setOpacity(static_cast<int>(std::lround(255.0f * t)));
}

Action* FadeIn::reverse() const { return FadeOut::create(static_cast<float>(duration_)); }

Action* FadeIn::clone() const { return create(static_cast<float>(duration_)); }

}  // namespace engine
