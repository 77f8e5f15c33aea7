#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes/app/GameSnapshot.h"
#include "Classes/game/BoardRules.h"
#include "Classes/game/GameLayer.h"
#include "engine/base/Retained.h"
#include "tests/support/GameHarness.h"

namespace hexstars::test {

// What a soak run saw, for its closing line.
struct SoakStats {
    long gameScenes = 0;
    long levelsWon = 0;
    long levelsLost = 0;
    long saves = 0;
    long resumes = 0;
    long mainMenuVisits = 0;
    long leakChecks = 0;
    long pops = 0;
    long recolours = 0;
    long refreshes = 0;
    long tutorialsFinished = 0;
    int lowestMagicStars = 1;
    int highestLevel = 0;
    int highestScore = 0;
};

// Watches a running game after every frame and names the first broken rule: the board
// invariant of the game scene, the score and prop-count rules, what the stores hold against
// what the screens show, the saved game against the board it was taken from, and the engine
// objects left alive each time the main menu comes back. It only reads; it never drives.
class SoakReferee {
public:
    explicit SoakReferee(GameHarness& harness);

    // Checks the frame just stepped; the first broken rule, or none.
    std::optional<std::string> afterFrame();

    const SoakStats& stats() const { return stats_; }

private:
    // The game layer's state at the end of a frame, for the rules that compare two frames.
    struct LayerState : GameFields {
        int occupied = 0;
        bool bonusPaid = false;
        // True once the frame ended with score + pendingScore at the target and no banner.
        bool targetOwed = false;
    };
    // The saved game and best score in the host store at the end of a frame.
    struct HostState {
        std::optional<bool> haveMap;
        std::optional<std::vector<int>> currMap;
        std::optional<int> guanKa;
        std::optional<int> score;
        std::optional<int> maxScore;
    };
    struct Counts {
        int magicStars = 1;
        int refreshes = 1;
    };

    GameLayer* observedGameLayer() const;
    std::optional<std::string> checkNewGameLayer(GameLayer& layer);
    // Notes whether this frame saved or read the saved board, and forgets the calls.
    void noteHostCalls();
    std::optional<std::string> checkSave();
    std::optional<std::string> checkRestore(const GameLayer& layer) const;
    std::optional<std::string> checkBoard(GameLayer& layer) const;
    std::optional<std::string> checkScores(GameLayer& layer, const LayerState& now);
    std::optional<std::string> checkLeftGame(const LayerState& now) const;
    std::optional<std::string> checkTopBar(GameLayer& layer);
    std::optional<std::string> checkCounts(GameLayer* layer, const LayerState* now);
    std::optional<std::string> checkSettingsFile() const;
    std::optional<std::string> checkMainMenu();
    std::optional<std::string> checkSounds();
    LayerState capture(GameLayer& layer) const;
    HostState captureHost();
    Counts captureCounts() const;
    // Live engine objects that are not cached pictures.
    long liveObjectsBesideCache() const;

    GameHarness& harness_;
    SoakStats stats_;

    engine::Retained<GameLayer> layer_;
    std::optional<LayerState> previous_;
    // The last game layer's final state once it is gone, until the next one arrives.
    std::optional<LayerState> departed_;
    HostState host_;
    Counts counts_;
    bool soundBefore_ = true;
    bool mainMenuSince_ = false;
    bool onMainMenu_ = false;
    bool mainMenuPanelChecked_ = false;
    bool mainMenuColumnChecked_ = false;
    bool topBarChecked_ = false;
    std::optional<long> leakBaseline_;
    // The board the end sequence began with, when a frame showed it before a tick cleared a
    // star; a save in the end sequence holds it.
    std::optional<std::vector<int>> endBoard_;  // cells row by row
    // The layer's state in the frame its back key saved the game: the left game may not go on.
    std::optional<LayerState> left_;
    bool restoredThisFrame_ = false;
    bool savedThisFrame_ = false;
};

}  // namespace hexstars::test
