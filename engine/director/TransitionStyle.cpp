#include "engine/director/TransitionStyle.h"

namespace engine {

std::optional<TransitionStyle> transitionStyleFromNumber(int number) {
    if (number < 0 || number >= kTransitionStyleCount) return std::nullopt;
    return static_cast<TransitionStyle>(number);
}

const char* transitionStyleName(TransitionStyle style) {
    static const char* const names[kTransitionStyleCount] = {
        "jump-zoom",
        "radial counter-clockwise",
        "radial clockwise",
        "horizontal wipe",
        "vertical wipe",
        "grow from centre",
        "shrink into centre",
        "cross-fade",
        "page turn forward",
        "page turn backward",
        "tiles fade top right",
        "tiles fade bottom left",
        "tiles fade up",
        "tiles fade down",
        "tiles turn off",
        "rows split",
        "columns split",
        "fade via black",
        "fade via white",
        "flip horizontal left over",
        "flip horizontal right over",
        "flip vertical up over",
        "flip vertical down over",
        "flip diagonal left over",
        "flip diagonal right over",
        "zoom flip horizontal left over",
        "zoom flip horizontal right over",
        "zoom flip vertical up over",
        "zoom flip vertical down over",
        "zoom flip diagonal left over",
        "zoom flip diagonal right over",
        "shrink-grow",
        "rotate-zoom",
        "move in left",
        "move in right",
        "move in top",
        "move in bottom",
        "slide in left",
        "slide in right",
        "slide in top",
        "slide in bottom",
    };
    const int index = static_cast<int>(style);
    if (index < 0 || index >= kTransitionStyleCount) return "unknown";
    return names[index];
}

}  // namespace engine
