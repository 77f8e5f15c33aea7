#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes/game/BoardRules.h"
#include "Classes/host/Globals.h"

namespace engine {
class Scene;
}

namespace hexstars {

// The game layer's fields as a host reports them (the names are the layer's own).
struct GameFields {
    int starMap[board::kRows][board::kCols] = {};
    int score = 0;
    int pendingScore = 0;
    int bestScore = 0;
    int mapNumber = 0;
    bool targetReached = false;
    bool starCanTouch = true;
    int bonusStep = 0;
    bool magicMode = false;
    int magicColor = 0;
    bool notFirstRun = true;
    bool touchEnabled = false;
    // The selected group in list order.
    std::vector<board::Cell> selection;
    // The keyboard's cell cursor while it is shown.
    std::optional<board::Cell> cursor;
    // The hinted group's cells while the hint is shown (empty: none), in search order.
    std::vector<board::Cell> hint;
};

// The level intro's index and its three texts (none for a label not made yet).
struct IntroFields {
    int mapNumber = 0;
    std::optional<std::string> levelLabel;
    std::optional<std::string> captionLabel;
    std::optional<std::string> targetLabel;
};

// The running game at one moment, for the hosts' state reports: which screen runs, the
// globals, and the fields of the game or intro layer when one runs. Hosts read the game through
// this, never through the layers themselves.
struct GameSnapshot {
    // "load", "main", "intro", "game" or "transition"; "none" before any scene runs, "other"
    // for a screen the game does not know.
    const char* scene = "none";
    bool haveSound = false;
    int continueScore = 0;
    std::optional<GameFields> game;
    std::optional<IntroFields> intro;
};

class GameLayer;

// The snapshot of `running` (the director's running scene).
GameSnapshot takeGameSnapshot(engine::Scene* running);
// The fields of one game layer, as a snapshot of the game gives them.
GameFields gameFields(const GameLayer& game);

}  // namespace hexstars
