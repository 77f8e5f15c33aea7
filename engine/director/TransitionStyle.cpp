/*
 * Answers questions about a transition style from one constant table indexed by the style's
 * numeric value. Style and name lookups go through transitionTraits(), while
 * transitionStyleFromNumber() checks a raw number against the same count. Rows are found by
 * position alone, so a style added or moved in the enum needs its row in the same place and
 * kTransitionStyleCount kept in step. A row left out at the end would still compile, as zeros with
 * a null name.
 */
#include "engine/director/TransitionStyle.h"

namespace engine {

namespace {

using F = TransitionFamily;
constexpr DrawnFirst kOut = DrawnFirst::Outgoing;
// Rows with kIn make Transition::outgoingOnTop() true: the outgoing picture covers the incoming
// one and is taken away from it.
constexpr DrawnFirst kIn = DrawnFirst::Incoming;

// One row per style, in the order of the enum. Tile styles cut the outgoing picture into 12
// rows of square tiles; splits into three strips.
constexpr TransitionTraits kTraits[kTransitionStyleCount] = {
    {"jump-zoom", F::JumpZoom, kOut, 1, 1, 0, 0},
    {"radial counter-clockwise", F::Radial, kIn, 1, 1, 0, 0},
    {"radial clockwise", F::Radial, kIn, 1, 1, 0, 0},
    {"horizontal wipe", F::Wipe, kOut, 1, 1, 0, 0},
    {"vertical wipe", F::Wipe, kOut, 1, 1, 0, 0},
    {"grow from centre", F::Grow, kOut, 1, 1, 0, 0},
    {"shrink into centre", F::Shrink, kIn, 1, 1, 0, 0},
    {"cross-fade", F::CrossFade, kOut, 1, 1, 0, 0},
    {"page turn forward", F::PageTurn, kIn, 1, 1, 0, 0},
    {"page turn backward", F::PageTurn, kOut, 1, 1, 0, 0},
    {"tiles fade top right", F::TileFade, kIn, 0, 12, 0, 0},
    {"tiles fade bottom left", F::TileFade, kIn, 0, 12, 0, 0},
    {"tiles fade up", F::TileFade, kIn, 0, 12, 0, 0},
    {"tiles fade down", F::TileFade, kIn, 0, 12, 0, 0},
    {"tiles turn off", F::TileTurnOff, kIn, 0, 12, 0, 0},
    {"rows split", F::Split, kIn, 1, 3, 0, 0},
    {"columns split", F::Split, kIn, 3, 1, 0, 0},
    {"fade via black", F::ColourFade, kOut, 1, 1, 0, 0},
    {"fade via white", F::ColourFade, kOut, 1, 1, 0, 0},
    {"flip horizontal left over", F::Flip, kOut, 1, 1, 0, 0},
    {"flip horizontal right over", F::Flip, kOut, 1, 1, 0, 0},
    {"flip vertical up over", F::Flip, kOut, 1, 1, 0, 0},
    {"flip vertical down over", F::Flip, kOut, 1, 1, 0, 0},
    {"flip diagonal left over", F::Flip, kOut, 1, 1, 0, 0},
    {"flip diagonal right over", F::Flip, kOut, 1, 1, 0, 0},
    {"zoom flip horizontal left over", F::ZoomFlip, kOut, 1, 1, 0, 0},
    {"zoom flip horizontal right over", F::ZoomFlip, kOut, 1, 1, 0, 0},
    {"zoom flip vertical up over", F::ZoomFlip, kOut, 1, 1, 0, 0},
    {"zoom flip vertical down over", F::ZoomFlip, kOut, 1, 1, 0, 0},
    {"zoom flip diagonal left over", F::ZoomFlip, kOut, 1, 1, 0, 0},
    {"zoom flip diagonal right over", F::ZoomFlip, kOut, 1, 1, 0, 0},
    {"shrink-grow", F::ShrinkGrow, kOut, 1, 1, 0, 0},
    {"rotate-zoom", F::RotateZoom, kOut, 1, 1, 0, 0},
    {"move in left", F::MoveIn, kOut, 1, 1, -1, 0},
    {"move in right", F::MoveIn, kOut, 1, 1, 1, 0},
    {"move in top", F::MoveIn, kOut, 1, 1, 0, 1},
    {"move in bottom", F::MoveIn, kOut, 1, 1, 0, -1},
    {"slide in left", F::SlideIn, kOut, 1, 1, -1, 0},
    {"slide in right", F::SlideIn, kOut, 1, 1, 1, 0},
    {"slide in top", F::SlideIn, kOut, 1, 1, 0, 1},
    {"slide in bottom", F::SlideIn, kOut, 1, 1, 0, -1},
};

// Stands in for values outside the table, so that callers get a valid reference; Transition then
// runs a plain cross-fade.
constexpr TransitionTraits kUnknown{"unknown", F::CrossFade, kOut, 1, 1, 0, 0};

}  // namespace

const TransitionTraits& transitionTraits(TransitionStyle style) {
    const int index = static_cast<int>(style);
    // An enum class can hold any int through a cast, so the index is checked first: 40 gives the
    // last row, -1 and 41 give kUnknown.
    if (index < 0 || index >= kTransitionStyleCount) return kUnknown;
    return kTraits[index];
}

// Reports a bad number instead of falling back to a cross-fade as transitionTraits() does: 40
// gives SlideInBottom, 41 gives nullopt.
std::optional<TransitionStyle> transitionStyleFromNumber(int number) {
    if (number < 0 || number >= kTransitionStyleCount) return std::nullopt;
    return static_cast<TransitionStyle>(number);
}

const char* transitionStyleName(TransitionStyle style) { return transitionTraits(style).name; }

}  // namespace engine
