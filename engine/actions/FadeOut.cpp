/*
 * Sets opacity from progress alone, ignoring what the node had: begin() leaves it untouched, and a
 * half-transparent node jumps towards 255 on the first update.
 */
#include "engine/actions/FadeOut.h"

#include <cmath>

#include "engine/actions/FadeIn.h"
#include "engine/scene/Node.h"

namespace engine {

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

FadeOut::FadeOut(double duration) : TimedAction(duration) {}

void FadeOut::begin(Node* target) { TimedAction::begin(target); }

void FadeOut::update(float t) {
    // Rounded to the nearest step: t = 0.25 gives 191.25, so 191.
    if (target_) target_->setOpacity(static_cast<int>(std::lround(255.0f * (1 - t))));
}

Action* FadeOut::reverse() const { return FadeIn::create(static_cast<float>(duration_)); }

Action* FadeOut::clone() const { return create(static_cast<float>(duration_)); }

}  // namespace engine
