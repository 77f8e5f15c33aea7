#include "Classes/game/GameLayer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "Classes/app/SceneManager.h"
#include "Classes/game/BoardRules.h"
#include "Classes/host/Globals.h"
#include "Classes/host/JNIUtil.h"
#include "engine/base/Log.h"

namespace hexstars {
namespace {

constexpr int kHighestColour = 5;

// The first cell of a saved board whose code is no colour code (0-5), or -1.
int firstBadCell(const int* cells) {
    for (int index = 0; index < kBoardCells; ++index) {
        if (cells[index] < 0 || cells[index] > kHighestColour) return index;
    }
    return -1;
}

}  // namespace

void GameLayer::onBackKey() {
    playSceneSound(kSoundSelect);
    saveGame();
    if (sceneManager == nullptr) return;
    sceneManager->goToMainScene();
    // Kept running when the menu could not be made, so the level can still end (and be saved).
    if (sceneManager->mainScene == nullptr) return;
    gameInProgress = false;
    stopPlaying();
}

void GameLayer::saveGame() {
    if (!gameInProgress) return;
    // The stars the end sequence has cleared are put back and its bonus is left out of the
    // score: the resumed level runs its end again and pays the bonus once.
    int cells[kBoardCells];
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardCols; ++col) {
            const int colour = starMap[row][col] != 0 ? starMap[row][col] : endClearedColours[row][col];
            cells[row * kBoardCols + col] = colour;
        }
    }
    // The points still being counted were earned; they count towards the target on resume.
    std::int64_t savedScore = static_cast<std::int64_t>(score) + std::max(0, pendingScore);
    if (endBonusPaid) savedScore -= board::endBonus(bonusStep);
    savedScore = std::clamp<std::int64_t>(savedScore, 0, INT_MAX);

    JNIUtil::saveBool("haveMap", true, JNICLASSPATH);
    JNIUtil::saveIntArr("currMap", cells, kBoardRows, kBoardCols, JNICLASSPATH);
    JNIUtil::saveInt("guanKa", mapNumber, JNICLASSPATH);
    JNIUtil::saveInt("score", static_cast<int>(savedScore), JNICLASSPATH);
}

void GameLayer::stopPlaying() {
    // The scene stays on screen through the cross-fade; what was saved is the game now, so
    // nothing of it may go on: no timer, no action or its call-back, no sound, no store write.
    cleanup();
}

void GameLayer::restoreSavedGame() {
    const std::unique_ptr<int[]> cells = JNIUtil::getIntArr("currMap", kBoardRows, kBoardCols, JNICLASSPATH);
    const int badCell = cells ? firstBadCell(cells.get()) : -1;
    if (!cells) {
        engine::warn("saved game has no board: dealing a new board");
        dealNewBoard();
    } else if (badCell >= 0) {
        engine::warn("saved board has code %d in cell %d: dealing a new board", cells[badCell], badCell);
        dealNewBoard();
    } else {
        for (int index = 0; index < kBoardCells; ++index) starMap[index / kBoardCols][index % kBoardCols] = cells[index];
    }

    const int savedScore = JNIUtil::getInt("score", -1, JNICLASSPATH);
    score = savedScore;
    if (savedScore < 0) {
        engine::warn("saved score %d is below 0: the game goes on from 0", savedScore);
        score = 0;
    }
    JNIUtil::saveBool("haveMap", false, JNICLASSPATH);
}

}  // namespace hexstars
