#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/game/BoardRules.h"
#include "Classes/game/GameLayer.h"
#include "Classes/game/Star.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/game/BoardText.h"
#include "tests/support/GameHarness.h"

namespace hexstars::test {

// Frames of 1/60 s a full board's deal takes: its last star lands after 3.0 s.
constexpr int kFullDealFrames = 180;

// The 110 colour codes of a board drawn as text (top row first), row by row as a save holds them.
inline std::vector<int> savedCells(const BoardRows& rowsTopFirst) {
    board::ColourMap map{};
    fillMap(map, rowsTopFirst);
    std::vector<int> cells;
    for (const auto& row : map) cells.insert(cells.end(), std::begin(row), std::end(row));
    return cells;
}

inline std::vector<int> layerCells(const GameLayer& layer) {
    std::vector<int> cells;
    for (const auto& row : layer.starMap) cells.insert(cells.end(), std::begin(row), std::end(row));
    return cells;
}

inline std::string cellsText(const std::vector<int>& cells) {
    board::ColourMap map{};
    for (int i = 0; i < board::kCells && i < static_cast<int>(cells.size()); ++i) map[i / board::kCols][i % board::kCols] = cells[i];
    return mapText(map);
}

// The middle of a cell's tap area, in design points (by the cell rule of the touch handler).
inline engine::Point cellPoint(int row, int col) {
    const float x = (col + 0.5f) * board::kColumnPitch + (row % 2 == 0 ? board::kEvenRowShift : 0.0f);
    return {x, board::kRowPitch * row + board::kRowPitch / 2};
}

inline int starCount(const GameLayer& layer) {
    int count = 0;
    for (const auto& row : layer.starMap)
        for (int code : row) count += code != 0 ? 1 : 0;
    return count;
}

inline std::string texturePath(const engine::Sprite* sprite) {
    return sprite != nullptr && sprite->texture() != nullptr ? sprite->texture()->path() : std::string("(none)");
}

// A launched game with helpers to put a board into the game scene and to tap its cells.
// The tutorial counts as done unless a test asks for a fresh install's tutorial.
class SceneTest : public testing::Test {
protected:
    void SetUp() override {
        harness.launch();
    }

    void skipTutorial() { harness.host().putBool("notFirstRun", true); }

    // Puts a saved game into the host store and continues it; the deal is not waited for.
    GameLayer* resume(const BoardRows& rows, int level = 0, int savedScore = 0, bool tutorialDone = true) {
        if (tutorialDone) skipTutorial();
        harness.host().putBool("haveMap", true);
        harness.host().putInts("currMap", savedCells(rows));
        harness.host().putInt("guanKa", level);
        harness.host().putInt("score", savedScore);
        return harness.goToGame(level, false);
    }

    // A new board at `level`; the deal is not waited for.
    GameLayer* deal(int level = 0, bool tutorialDone = true) {
        if (tutorialDone) skipTutorial();
        return harness.goToGame(level, true);
    }

    // Steps until every deal has landed (a full board's is the longest).
    void finishDeal() { harness.frames(kFullDealFrames); }

    void tapCell(int row, int col) { harness.tap(cellPoint(row, col)); }
    void tapMagicButton() { harness.tap(400, 700); }
    void tapRefreshButton() { harness.tap(400, 630); }
    // Colour button of colour code 1-5 in the open picker.
    void tapPickerColour(int colour) { harness.tap(120.0f + 60.0f * (colour - 1), 538); }

    GameLayer* game() const { return harness.layer<GameLayer>(); }

    int storedMagicStars() { return harness.settings().getInt("pop_magic_nums", 1); }
    int storedRefreshes() { return harness.settings().getInt("pop_refreash_nums", 1); }

    int soundCount(const std::vector<std::string>& sounds, const std::string& path) const {
        int count = 0;
        for (const std::string& s : sounds) count += s == path ? 1 : 0;
        return count;
    }

    GameHarness harness;
};

}  // namespace hexstars::test
