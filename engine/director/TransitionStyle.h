#pragma once

#include <optional>

namespace engine {

// The kinds of scene transition. The numeric values are the game's transition numbers.
enum class TransitionStyle {
    JumpZoom = 0,             // the old scene shrinks and jumps out, the new one jumps in and grows
    RadialCounterClockwise,   // radial wipe
    RadialClockwise,
    WipeHorizontal,           // the new scene is uncovered from left to right
    WipeVertical,             // the new scene is uncovered from bottom to top
    GrowFromCentre,           // the new scene grows out of the centre
    ShrinkIntoCentre,         // the old scene shrinks into the centre
    CrossFade,
    PageTurnForward,          // needs the depth test
    PageTurnBackward,
    TilesFadeTopRight,        // the old scene's tiles fade out towards the top right
    TilesFadeBottomLeft,
    TilesFadeUp,
    TilesFadeDown,
    TilesTurnOff,             // the old scene's tiles turn off in a seeded random order
    RowsSplit,                // alternate rows of the old scene slide apart
    ColumnsSplit,             // alternate columns of the old scene slide apart
    FadeBlack,                // out to a colour (black by default) and in from it
    FadeWhite,                // out to white and in from white
    FlipHorizontalLeftOver,   // flip around the vertical axis
    FlipHorizontalRightOver,
    FlipVerticalUpOver,       // flip around the horizontal axis
    FlipVerticalDownOver,
    FlipDiagonalLeftOver,
    FlipDiagonalRightOver,
    ZoomFlipHorizontalLeftOver,
    ZoomFlipHorizontalRightOver,
    ZoomFlipVerticalUpOver,
    ZoomFlipVerticalDownOver,
    ZoomFlipDiagonalLeftOver,
    ZoomFlipDiagonalRightOver,
    ShrinkGrow,               // the old scene shrinks while the new one grows
    RotateZoom,
    MoveInLeft,               // the new scene moves in from the left over the old one
    MoveInRight,
    MoveInTop,
    MoveInBottom,
    SlideInLeft,              // the new scene slides in from the left, pushing the old one out
    SlideInRight,
    SlideInTop,
    SlideInBottom,
};

inline constexpr int kTransitionStyleCount = 41;

// How a style moves its two scenes; the styles of one family differ only in direction.
enum class TransitionFamily {
    JumpZoom,
    Radial,      // a hand sweeps the outgoing picture away
    Wipe,        // the incoming picture is uncovered from one edge
    Grow,        // the incoming scene grows out of the centre
    Shrink,      // the outgoing scene shrinks into the centre
    CrossFade,
    PageTurn,
    TileFade,    // the outgoing picture's tiles fade and shrink in a sweep
    TileTurnOff, // the outgoing picture's tiles switch off in a seeded order
    Split,       // alternate rows or columns of the outgoing picture slide apart
    ColourFade,  // out to a colour and in from it
    Flip,        // the pictures turn over in perspective
    ZoomFlip,    // as Flip, shrinking towards the middle on the way
    ShrinkGrow,
    RotateZoom,
    MoveIn,      // the incoming scene moves in over the outgoing one
    SlideIn,     // the incoming scene slides in, pushing the outgoing one out
};

// Which of the two scenes is drawn first (the other is drawn over it).
enum class DrawnFirst { Outgoing, Incoming };

// Everything about a style that the transition and the renderer both need.
struct TransitionTraits {
    const char* name;     // short and lower-case, for logs ("cross-fade")
    TransitionFamily family;
    DrawnFirst first;
    int gridColumns;      // tiles and splits: columns of the outgoing picture (0: square tiles)
    int gridRows;
    float fromX;          // MoveIn, SlideIn: where the incoming scene comes from, in scene
    float fromY;          // sizes (-1, 0: from the left)
};

// The traits of `style`.
const TransitionTraits& transitionTraits(TransitionStyle style);
// The style of a transition number, or none outside 0..40.
std::optional<TransitionStyle> transitionStyleFromNumber(int number);
// A short lower-case name of the style for logs ("cross-fade").
const char* transitionStyleName(TransitionStyle style);

}  // namespace engine
