/*
 * Fits prop counts and label text into the limited space on screen.
 */
#include "Classes/game/ShownValues.h"

#include <algorithm>

#include "Classes/host/TextFormat.h"
#include "engine/scene/Label.h"

namespace hexstars {

std::string propCountText(int count, int fewest) { return decimal(std::clamp(count, fewest, kMostPropsShown)); }

void fitToWidth(engine::Label& label, float width) {
    const float textWidth = label.contentSize().width;
    // Text 120 wide in a width of 90 gets scale 0.75; empty text keeps 1 and never divides by
    // zero.
    label.setScale(textWidth > width && textWidth > 0 ? width / textWidth : 1.0f);
}

}  // namespace hexstars
