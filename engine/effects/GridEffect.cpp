/*
 * Runs a timed deformation of a node's picture. begin() obtains a grid and, for tile kinds,
 * per-tile state from the seeded generator; update() turns progress into a position for the mesh
 * or tile deformer; stop() decides whether the grid stays on. While grid_ is null, before begin()
 * or when no grid could be made, update() does nothing.
 */
#include "engine/effects/GridEffect.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/effects/MeshDeform.h"
#include "engine/scene/Node.h"

namespace engine {

GridEffect* GridEffect::create(GridEffectKind kind, float duration, const GridEffectDef& def) {
    return autoreleased(new GridEffect(kind, std::max(0.0f, duration), def, false));
}

GridEffect::GridEffect(GridEffectKind kind, double duration, const GridEffectDef& def, bool reversed)
    : TimedAction(duration), kind_(kind), def_(def), reversed_(reversed), random_(def.seed) {}

GridSize GridEffect::gridSize() const {
    if (kind_ == GridEffectKind::RowsSplit) return {1, def_.splitRows};
    if (kind_ == GridEffectKind::ColumnsSplit) return {def_.splitColumns, 1};
    return def_.gridSize;
}

Grid* GridEffect::attachGrid(Node* target) {
    Grid::Kind gridKind = isTiledEffect(kind_) ? Grid::Kind::Tiles : Grid::Kind::Mesh;
    GridSize cells = gridSize();
    Size picture = target->contentSize();
    Grid* current = target->grid();
    // A grid left on is taken over only if kind, cell counts and picture size all match, since its
    // vertices or tiles were laid out for those.
    if (current && current->active && current->reusable && current->kind() == gridKind &&
        current->columns() == cells.columns && current->rows() == cells.rows &&
        current->picture() == picture) {
        // Clearing the mark stops another effect that starts on this node from claiming the same
        // grid.
        current->reusable = false;
        return current;
    }
    Grid* grid = Grid::create(gridKind, cells.columns, cells.rows, picture);
    if (!grid) {
        warn("grid effect %s: no grid of %d x %d cells, the node is drawn plainly",
            gridEffectName(kind_), cells.columns, cells.rows);
        return nullptr;
    }
    target->setGrid(grid);
    return grid;
}

void GridEffect::begin(Node* target) {
    TimedAction::begin(target);
    // Restarting from the seed makes every run (and the reverse) follow the same order.
    random_ = PrivateRandom(def_.seed);
    // A stop() before the first update must count as unfinished.
    lastProgress_ = 0;
    grid_.reset();
    tiles_ = {};
    if (!target) return;
    grid_ = attachGrid(target);
    if (grid_ && isTiledEffect(kind_)) tiles_ = prepareTiles(kind_, def_, *grid_, random_);
}

void GridEffect::update(float t) {
    if (!grid_) return;
    lastProgress_ = t;
    // A reverse walks the same path backwards: t = 0.25 gives u = 0.75.
    float u = reversed_ ? 1 - t : t;
    if (isTiledEffect(kind_)) {
        deformTiles(kind_, def_, u, *grid_, random_, tiles_);
    } else {
        deformMesh(kind_, def_, u, *grid_, random_);
    }
    if (target_) target_->markPictureChanged();
}

void GridEffect::stop() {
    // If the node carries another grid by now, that one is left untouched.
    if (grid_ && target_ && target_->grid() == grid_.get()) {
        // This tests t, not the mirrored u: a forward run stopped at 0.6 is unfinished, so its
        // grid goes off.
        bool finished = lastProgress_ >= 1;
        bool keep = finished && !reversed_ && keepsEndState(kind_);
        grid_->active = keep;
        grid_->reusable = keep;
        target_->markPictureChanged();
    }
    grid_.reset();
    TimedAction::stop();
}

Action* GridEffect::reverse() const {
    // Toggling the flag makes the reverse of a reverse run forwards again.
    return autoreleased(new GridEffect(kind_, duration_, def_, !reversed_));
}

Action* GridEffect::clone() const {
    return autoreleased(new GridEffect(kind_, duration_, def_, reversed_));
}

}  // namespace engine
