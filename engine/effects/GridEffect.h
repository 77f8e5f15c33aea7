#pragma once

#include <vector>

#include "engine/actions/TimedAction.h"
#include "engine/base/Random.h"
#include "engine/base/Retained.h"
#include "engine/effects/GridEffectDef.h"
#include "engine/effects/TileDeform.h"
#include "engine/scene/Grid.h"

namespace engine {

// A grid effect as an action. On start it lays a Grid over its target's picture
// (Node::setGrid; mesh or tiles by kind, sized by the target's content size) and every
// update writes the deformed vertices or tiles for the progress reached. When it stops the
// grid is switched off and the node draws plainly again, except after a finished forward run
// of a kind that keepsEndState(): then the grid stays on, marked reusable, so that a pause
// and the reverse that follow carry on from the deformed picture.
class GridEffect : public TimedAction {
public:
    // `kind` over `duration` seconds with the parameters of `def`. Auto-released.
    static GridEffect* create(GridEffectKind kind, float duration, const GridEffectDef& def = {});

    GridEffectKind kind() const { return kind_; }
    const GridEffectDef& definition() const { return def_; }
    // True for a copy made by reverse(): it runs from the end state back to the plain picture.
    bool isReversed() const { return reversed_; }
    // Grid cells this effect uses (row and column splits use one column / one row).
    GridSize gridSize() const;
    // Fixed at start: the shuffle's destination of each tile, or the tiles in the order they
    // turn off (empty for other kinds and before start).
    const std::vector<int>& tileOrder() const { return tiles_.order; }

    void begin(Node* target) override;
    void update(float t) override;
    void stop() override;
    // The same effect running backwards in time (fades and turn-offs bring the tiles back,
    // a shuffle takes them home, a flip turns back). Auto-released.
    Action* reverse() const override;
    Action* clone() const override;

private:
    GridEffect(GridEffectKind kind, double duration, const GridEffectDef& def, bool reversed);

    // The target's grid if a previous effect left it on for us, else a fresh one set on it.
    Grid* attachGrid(Node* target);

    GridEffectKind kind_;
    GridEffectDef def_;
    bool reversed_;
    Retained<Grid> grid_;
    PrivateRandom random_;
    TileEffectState tiles_;
    float lastProgress_ = 0;
};

}  // namespace engine
