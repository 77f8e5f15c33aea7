#pragma once

#include <deque>
#include <random>
#include <string>

#include "engine/base/Geometry.h"
#include "tests/support/GameHarness.h"

namespace hexstars {
class GameLayer;
class MainLayer;
}

namespace hexstars::test {

// A seeded random player. Each move queues one input (a tap, a held touch, the back key, a
// trip to the background, a re-created surface, a change to the saved game in the host store)
// and says how many frames to let pass before the next move. It favours what gets a game
// somewhere: stars of large groups, a second tap on the selection, the main menu's buttons,
// the prop buttons and the picker's colours, so levels are played through and sometimes won.
// The same seed always makes the same moves against the same game.
class SoakPlayer {
public:
    SoakPlayer(GameHarness& harness, unsigned long seed);

    // Queues the next input (nothing is stepped); the frames to step before the next move (>= 1).
    int move();

    // The latest moves, oldest first (for a failure report).
    const std::deque<std::string>& recentMoves() const { return recent_; }

private:
    int playGame(GameLayer& game);
    int useMainMenu(MainLayer& menu);
    int waitThrough();
    int finishHeldTouch();

    // A tap on the board: the selection again, a star of a large group, or any star.
    void tapBoard(GameLayer& game);
    void tap(engine::Point point, const char* what);
    void tapNear(engine::Point point, float spreadX, float spreadY, const char* what);
    void tapAnywhere();
    void holdTouch(engine::Point point);
    void backKey();
    void tripToBackground();
    void secondSurface();
    void changeSavedGame();

    // Frames to wait after a move: mostly a few, sometimes a while.
    int pause(int shortMost);
    bool chance(double p);
    int between(int low, int high);
    float spread(float half);
    void note(std::string move);

    GameHarness& harness_;
    std::mt19937_64 random_;
    std::deque<std::string> recent_;
    bool touchHeld_ = false;
};

}  // namespace hexstars::test
