#include "Classes/game/BoardRules.h"
#include "Classes/game/GameLayer.h"
#include "Classes/game/Star.h"
#include "engine/actions/ElasticOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"

namespace hexstars {

namespace {

// Half of one step of a fall (down and half a column right), in design points.
constexpr engine::Point kHalfFall{10.392304f, -18.0f};
// Half of one column shift to the right, in design points.
constexpr engine::Point kHalfShift{20.784609f, 0.0f};

engine::Action* stepAnimation(board::StepKind kind) {
    switch (kind) {
    case board::StepKind::Fall:
        return engine::Sequence::create({engine::MoveBy::create(0.4f, kHalfFall),
                                         engine::ElasticOut::create(engine::MoveBy::create(1.2f, kHalfFall))});
    case board::StepKind::ShiftLeft:
        return engine::Sequence::create(
            {engine::MoveBy::create(0.15f, kHalfShift * -1.0f), engine::MoveBy::create(0.15f, kHalfShift * -1.0f)});
    case board::StepKind::ShiftRight:
        return engine::Sequence::create({engine::MoveBy::create(0.15f, kHalfShift), engine::MoveBy::create(0.15f, kHalfShift)});
    }
    return nullptr;
}

// The star grid follows the colour map's moves in the order they were made; each moved star
// starts its step animation now, so all of a settle's movements play out together.
void applySteps(std::array<Star*, kBoardCells>& starGrid, const board::Steps& steps) {
    for (const board::Step& step : steps) {
        Star* star = starGrid[step.from];
        if (!star) continue;
        const board::Cell to = board::cellAt(step.to);
        star->setRowCol(to.row, to.col);
        starGrid[step.to] = star;
        starGrid[step.from] = nullptr;
        star->runAction(stepAnimation(step.kind));
    }
}

}  // namespace

void GameLayer::calcuMoveDownAndRight() {
    board::Steps steps;
    board::gravityPass(starMap, steps);
    applySteps(starGrid, steps);
}

void GameLayer::calcuMoveDisToLeft() {
    board::Steps steps;
    board::closingPass(starMap, steps);
    applySteps(starGrid, steps);
}

void GameLayer::settleBoard() {
    board::Steps steps;
    steps.reserve(static_cast<std::size_t>(2) * kBoardCells);
    board::settle(starMap, steps);
    applySteps(starGrid, steps);
}

}  // namespace hexstars
