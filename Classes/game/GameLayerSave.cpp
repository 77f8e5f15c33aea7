#include "Classes/game/GameLayer.h"

#include <memory>

#include "engine/base/Log.h"
#include "Classes/game/BoardRules.h"
#include "Classes/host/Globals.h"
#include "Classes/host/JNIUtil.h"
#include "Classes/app/SceneManager.h"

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

    // Once the end sequence has begun, its board is saved as it began, so the resumed end
    // clears the same stars and pays the same bonus; a bonus already paid is not saved in the
    // score, or the resumed end would pay it twice.
    const bool endBegun = !starCanTouch;
    const auto& savedBoard = endBegun ? endBoard : starMap;
    int cells[kBoardCells];
    for (int row = 0; row < kBoardRows; ++row) {
        for (int col = 0; col < kBoardCols; ++col) cells[row * kBoardCols + col] = savedBoard[row][col];
    }
    int savedScore = score;
    if (endBonusPaid()) savedScore -= board::endBonus(bonusStep);

    JNIUtil::saveBool("haveMap", true, JNICLASSPATH);
    JNIUtil::saveIntArr("currMap", cells, kBoardRows, kBoardCols, JNICLASSPATH);
    JNIUtil::saveInt("guanKa", mapNumber, JNICLASSPATH);
    JNIUtil::saveInt("score", savedScore, JNICLASSPATH);
    if (sceneManager == nullptr) return;
    sceneManager->goToMainScene();
    // Kept running when the menu could not be made, so the level can still end.
    if (sceneManager->mainScene != nullptr) stopPlaying();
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
        engine::log("saved game has no board: dealing a new board");
        dealNewBoard();
    } else if (badCell >= 0) {
        engine::log("saved board has code %d in cell %d: dealing a new board", cells[badCell], badCell);
        dealNewBoard();
    } else {
        for (int index = 0; index < kBoardCells; ++index) starMap[index / kBoardCols][index % kBoardCols] = cells[index];
    }

    const int savedScore = JNIUtil::getInt("score", -1, JNICLASSPATH);
    score = savedScore;
    if (savedScore < 0) {
        engine::log("saved score %d is below 0: the game goes on from 0", savedScore);
        score = 0;
    }
    JNIUtil::saveBool("haveMap", false, JNICLASSPATH);
}

}  // namespace hexstars
