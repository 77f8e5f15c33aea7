/*
 * Sorts the effect kinds for the code that runs them. GridEffect picks its grid type and deform
 * function by isTiledEffect(), and asks keepsEndState() in stop() whether a finished grid stays
 * on.
 */
#include "engine/effects/GridEffectDef.h"

namespace engine {

bool isTiledEffect(GridEffectKind kind) {
    // Relies on the enum's order: TileShuffle (12) is at or past JitterTiles (10) and counts as
    // tiled, PageCurl (9) does not. A new mesh kind must therefore go before JitterTiles.
    return static_cast<int>(kind) >= static_cast<int>(GridEffectKind::JitterTiles);
}

bool keepsEndState(GridEffectKind kind) {
    switch (kind) {
    case GridEffectKind::TurnOverSideways:
    case GridEffectKind::TurnOverUpright:
    case GridEffectKind::PageCurl:
    case GridEffectKind::TileShuffle:
    case GridEffectKind::TilesFadeTopRight:
    case GridEffectKind::TilesFadeBottomLeft:
    case GridEffectKind::TilesFadeUp:
    case GridEffectKind::TilesFadeDown:
    case GridEffectKind::TilesTurnOff:
    case GridEffectKind::RowsSplit:
    case GridEffectKind::ColumnsSplit:
        return true;
    // A new kind lands here until it is listed above, and GridEffect::stop() then switches its
    // grid off.
    default:
        return false;
    }
}

const char* gridEffectName(GridEffectKind kind) {
    switch (kind) {
    case GridEffectKind::Jitter: return "Jitter";
    case GridEffectKind::DepthWaves: return "DepthWaves";
    case GridEffectKind::TurnOverSideways: return "TurnOverSideways";
    case GridEffectKind::TurnOverUpright: return "TurnOverUpright";
    case GridEffectKind::Lens: return "Lens";
    case GridEffectKind::Ripple: return "Ripple";
    case GridEffectKind::Wobble: return "Wobble";
    case GridEffectKind::Sway: return "Sway";
    case GridEffectKind::Twist: return "Twist";
    case GridEffectKind::PageCurl: return "PageCurl";
    case GridEffectKind::JitterTiles: return "JitterTiles";
    case GridEffectKind::ShatterTiles: return "ShatterTiles";
    case GridEffectKind::TileShuffle: return "TileShuffle";
    case GridEffectKind::TilesFadeTopRight: return "TilesFadeTopRight";
    case GridEffectKind::TilesFadeBottomLeft: return "TilesFadeBottomLeft";
    case GridEffectKind::TilesFadeUp: return "TilesFadeUp";
    case GridEffectKind::TilesFadeDown: return "TilesFadeDown";
    case GridEffectKind::TilesTurnOff: return "TilesTurnOff";
    case GridEffectKind::TileWaves: return "TileWaves";
    case GridEffectKind::TileJumps: return "TileJumps";
    case GridEffectKind::RowsSplit: return "RowsSplit";
    case GridEffectKind::ColumnsSplit: return "ColumnsSplit";
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn when a
    // kind has no name.
    return "unknown";
}

}  // namespace engine
