#include "engine/actions/FadeIn.h"

#include <cmath>

#include "engine/actions/FadeOut.h"
#include "engine/scene/Node.h"

namespace engine {

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

FadeIn::FadeIn(double duration) : ActionInterval(duration) {}

void FadeIn::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }

void FadeIn::update(float t) {
    if (target_) target_->setOpacity(static_cast<int>(std::lround(255.0f * t)));
}

Action* FadeIn::reverse() const { return FadeOut::create(static_cast<float>(duration_)); }

Action* FadeIn::clone() const { return create(static_cast<float>(duration_)); }

}  // namespace engine
