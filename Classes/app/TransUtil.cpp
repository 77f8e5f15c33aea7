/*
 * Maps a transition number to an engine style and wraps the scene in it, setting the depth test
 * and fade colour that the style needs.
 */
#include "Classes/app/TransUtil.h"

#include <optional>

#include "engine/director/Director.h"
#include "engine/director/Transition.h"

namespace hexstars {

engine::Scene* TransUtil::createTransition(int number, float duration, engine::Scene* scene) {
    engine::Director* director = &engine::Director::shared();
    // This comes before the number is checked, so it also clears what an earlier page turn
    // switched on when the number is unknown.
    director->setDepthTest(false);
    std::optional<engine::TransitionStyle> style = engine::transitionStyleFromNumber(number);
    if (!style) return nullptr;
    if (*style == engine::TransitionStyle::PageTurnForward || *style == engine::TransitionStyle::PageTurnBackward) {
        director->setDepthTest(true);
    }
    engine::Transition* transition = engine::Transition::create(*style, duration, scene);
    if (transition && *style == engine::TransitionStyle::FadeWhite) transition->setFadeColour({255, 255, 255});
    return transition;
}

}  // namespace hexstars
