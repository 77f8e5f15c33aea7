#include "engine/effects/GridEffectDef.h"

namespace engine {

bool isTiledEffect(GridEffectKind kind) {
    return static_cast<int>(kind) >= static_cast<int>(GridEffectKind::ShakyTiles3D);
}

bool keepsEndState(GridEffectKind kind) {
    switch (kind) {
    case GridEffectKind::FlipX3D:
    case GridEffectKind::FlipY3D:
    case GridEffectKind::PageTurn3D:
    case GridEffectKind::ShuffleTiles:
    case GridEffectKind::FadeOutTRTiles:
    case GridEffectKind::FadeOutBLTiles:
    case GridEffectKind::FadeOutUpTiles:
    case GridEffectKind::FadeOutDownTiles:
    case GridEffectKind::TurnOffTiles:
    case GridEffectKind::SplitRows:
    case GridEffectKind::SplitCols:
        return true;
    default:
        return false;
    }
}

const char* gridEffectName(GridEffectKind kind) {
    switch (kind) {
    case GridEffectKind::Shaky3D: return "Shaky3D";
    case GridEffectKind::Waves3D: return "Waves3D";
    case GridEffectKind::FlipX3D: return "FlipX3D";
    case GridEffectKind::FlipY3D: return "FlipY3D";
    case GridEffectKind::Lens3D: return "Lens3D";
    case GridEffectKind::Ripple3D: return "Ripple3D";
    case GridEffectKind::Liquid: return "Liquid";
    case GridEffectKind::Waves: return "Waves";
    case GridEffectKind::Twirl: return "Twirl";
    case GridEffectKind::PageTurn3D: return "PageTurn3D";
    case GridEffectKind::ShakyTiles3D: return "ShakyTiles3D";
    case GridEffectKind::ShatteredTiles3D: return "ShatteredTiles3D";
    case GridEffectKind::ShuffleTiles: return "ShuffleTiles";
    case GridEffectKind::FadeOutTRTiles: return "FadeOutTRTiles";
    case GridEffectKind::FadeOutBLTiles: return "FadeOutBLTiles";
    case GridEffectKind::FadeOutUpTiles: return "FadeOutUpTiles";
    case GridEffectKind::FadeOutDownTiles: return "FadeOutDownTiles";
    case GridEffectKind::TurnOffTiles: return "TurnOffTiles";
    case GridEffectKind::WavesTiles3D: return "WavesTiles3D";
    case GridEffectKind::JumpTiles3D: return "JumpTiles3D";
    case GridEffectKind::SplitRows: return "SplitRows";
    case GridEffectKind::SplitCols: return "SplitCols";
    }
    return "unknown";
}

}  // namespace engine
