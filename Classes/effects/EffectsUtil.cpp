/*
 * Turns an effect number into a ready-built action. createEffect first puts the director's depth
 * test in a known state, then calls build, whose switch fills a GridEffectDef and either returns
 * one GridEffect or goes through thereAndBack for a sequence. The depth test belongs to the shared
 * director, not to the action, so what the last call set remains after the effect has ended.
 */
#include "Classes/effects/EffectsUtil.h"

#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/effects/GridEffect.h"

namespace hexstars {

namespace {

using engine::GridEffectDef;
using engine::GridEffectKind;

// Returns a whole definition with only the grid size set, so build assigns it before the other
// fields: assigned after them, it would wipe them.
GridEffectDef onGrid(int columns, int rows) {
    GridEffectDef def;
    def.gridSize = {columns, rows};
    return def;
}

// Read while the effect is being built, so a later change of the design size does not move a
// centre already stored in a definition.
engine::Point windowCentre() {
    const engine::Size win = engine::Director::shared().designSize();
    return {win.width / 2, win.height / 2};
}

// The effect, a pause of `pause` seconds, then the effect reversed.
engine::Action* thereAndBack(GridEffectKind kind, float duration, const GridEffectDef& def, float pause) {
    // The sequence lasts twice the duration plus the pause: a 3-second effect with a 2-second
    // pause takes 8 seconds.
    engine::GridEffect* effect = engine::GridEffect::create(kind, duration, def);
    return engine::Sequence::create({effect, engine::Delay::create(pause), effect->reverse()});
}

engine::Action* build(int number, float d) {
    GridEffectDef def;
    switch (number) {
    case 0:
        def = onGrid(15, 15);
        def.range = 5;
        def.shakeZ = false;
        return engine::GridEffect::create(GridEffectKind::Jitter, d, def);
    case 1:
        def = onGrid(15, 10);
        def.waves = 5;
        def.amplitude = 40;
        return engine::GridEffect::create(GridEffectKind::DepthWaves, d, def);
    case 2:
        return thereAndBack(GridEffectKind::TurnOverSideways, d, def, 2.0f);
    case 3:
        return thereAndBack(GridEffectKind::TurnOverUpright, d, def, 2.0f);
    case 4:
        def = onGrid(15, 10);
        def.centre = windowCentre();
        def.radius = 240;
        return engine::GridEffect::create(GridEffectKind::Lens, d, def);
    case 5:
        def = onGrid(32, 24);
        def.centre = windowCentre();
        def.radius = 240;
        def.waves = 4;
        def.amplitude = 160;
        return engine::GridEffect::create(GridEffectKind::Ripple, d, def);
    case 6:
        def = onGrid(16, 12);
        def.waves = 4;
        def.amplitude = 20;
        return engine::GridEffect::create(GridEffectKind::Wobble, d, def);
    case 7:
        def = onGrid(16, 12);
        def.waves = 4;
        def.amplitude = 20;
        def.horizontal = true;
        def.vertical = true;
        return engine::GridEffect::create(GridEffectKind::Sway, d, def);
    case 8:
        def = onGrid(12, 8);
        def.centre = windowCentre();
        def.twirls = 1;
        def.amplitude = 2.5f;
        return engine::GridEffect::create(GridEffectKind::Twist, d, def);
    case 9:
        def = onGrid(16, 12);
        def.range = 5;
        def.shakeZ = false;
        return engine::GridEffect::create(GridEffectKind::JitterTiles, d, def);
    case 10:
        def = onGrid(16, 12);
        def.range = 5;
        def.shakeZ = false;
        return engine::GridEffect::create(GridEffectKind::ShatterTiles, d, def);
    case 11:
        def = onGrid(16, 12);
        def.seed = 25;
        return thereAndBack(GridEffectKind::TileShuffle, d, def, 2.0f);
    case 12:
        return thereAndBack(GridEffectKind::TilesFadeTopRight, d, onGrid(16, 12), 0.5f);
    case 13:
        return thereAndBack(GridEffectKind::TilesFadeBottomLeft, d, onGrid(16, 12), 0.5f);
    case 14:
        return thereAndBack(GridEffectKind::TilesFadeUp, d, onGrid(16, 12), 0.5f);
    case 15:
        return thereAndBack(GridEffectKind::TilesFadeDown, d, onGrid(16, 12), 0.5f);
    case 16:
        def = onGrid(48, 32);
        def.seed = 25;
        return thereAndBack(GridEffectKind::TilesTurnOff, d, def, 0.5f);
    case 17:
        def = onGrid(15, 10);
        def.waves = 4;
        def.amplitude = 120;
        return engine::GridEffect::create(GridEffectKind::TileWaves, d, def);
    case 18:
        def = onGrid(15, 10);
        def.jumps = 2;
        def.amplitude = 30;
        return engine::GridEffect::create(GridEffectKind::TileJumps, d, def);
    case 19:
        // The split is given as a number of rows, so the grid size keeps its default.
        def.splitRows = 9;
        return engine::GridEffect::create(GridEffectKind::RowsSplit, d, def);
    case 20:
        def.splitColumns = 9;
        return engine::GridEffect::create(GridEffectKind::ColumnsSplit, d, def);
    case 21:
        // Nothing here switches the test off again until the next createEffect call.
        engine::Director::shared().setDepthTest(true);
        return engine::GridEffect::create(GridEffectKind::PageCurl, d, onGrid(15, 10));
    default:
        return nullptr;
    }
}

}  // namespace

engine::Action* EffectsUtil::createEffect(int number, float duration) {
    // Clears what an earlier page turn may have left on. It has to come before build, or it would
    // undo the switch made there for number 21. A number outside the range also gets the test
    // switched off, although null comes back.
    engine::Director::shared().setDepthTest(false);
    return build(number, duration);
}

}  // namespace hexstars
