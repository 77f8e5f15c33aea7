/*
 * Judges the running game after each frame and returns the text of the first broken rule, or
 * nothing. It finds the game layer, reads the frame's host calls, and then checks arrivals, saves,
 * the board, scores, labels, prop counts, the main menu and sounds. Many rules are about change,
 * so it keeps the last frame's layer state, counts, host values and sound switch. It must run
 * after every single frame, because a skipped one would make two permitted steps look like one
 * forbidden jump. Along the way it gathers statistics on levels, pops, saves and visits.
 */
#include "tests/soak/SoakReferee.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <map>

#include "Classes/game/LevelTarget.h"
#include "Classes/game/ShownValues.h"
#include "Classes/game/Star.h"
#include "Classes/host/Globals.h"
#include "Classes/screens/MainLayer.h"
#include "engine/base/RefCounted.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/ImageCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace hexstars::test {

namespace {

using Failure = std::optional<std::string>;

// Formats like printf into 512 characters, cutting off longer text. The attribute lets the
// compiler check the arguments against the format, and the filled optional makes "if (Failure f =
// ...) return f" pass the first broken rule upwards.
Failure failure(const char* format, ...) __attribute__((format(printf, 1, 2)));
Failure failure(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return std::string(text);
}

std::string decimal(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

std::string texturePath(const engine::Sprite* sprite) {
    return sprite && sprite->texture() ? sprite->texture()->path() : std::string();
}

std::string starPicture(int colour, bool highlighted) {
    char path[32];
    std::snprintf(path, sizeof path, highlighted ? "pic/s%dB.png" : "pic/s%d.png", colour);
    return path;
}

// Key of the timer that runs the layer's end sequence; capture takes its absence, with touches
// off, to mean that the sequence is over.
const char* kEndTickKey = "playDongHuaCanNotTouch";
// Fewest stars one frame must remove before a magic star, or a refresh, may be awarded.
constexpr int kMagicAward = 12;
constexpr int kRefreshAward = 14;

// Looks at the first child alone, and gives null for a missing or empty scene, so the casts built
// on it need no check of their own.
engine::Node* onlyChild(engine::Scene* scene) {
    if (!scene || scene->children().empty()) return nullptr;
    return scene->children().front();
}

// Goes row by row, so position i is row i / kCols and column i % kCols, the same order as the star
// grid and the saved array.
std::vector<int> cellsOf(const board::ColourMap& map) {
    std::vector<int> cells;
    cells.reserve(board::kCells);
    for (const auto& row : map) cells.insert(cells.end(), std::begin(row), std::end(row));
    return cells;
}

// The cells a restore may take from a saved array: its first 110 values when there are at
// least that many and each is a colour code; none otherwise (a new board is dealt).
std::optional<std::vector<int>> usableSavedCells(const std::optional<std::vector<int>>& saved) {
    if (!saved || saved->size() < static_cast<std::size_t>(board::kCells)) return std::nullopt;
    std::vector<int> cells(saved->begin(), saved->begin() + board::kCells);
    for (int code : cells) {
        // 0 is allowed here, since a board saved in mid-level has empty cells; a freshly dealt one
        // must hold 1 to 5 throughout.
        if (code < 0 || code > 5) return std::nullopt;
    }
    return cells;
}

// Adds in long long and clamps, so INT_MAX - 3 plus 5 gives INT_MAX instead of overflowing.
int saturatedSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

// Takes the first counts, host values and sound switch, so that the first frame already has
// something to be compared with.
SoakReferee::SoakReferee(GameHarness& harness) : harness_(harness) {
    counts_ = captureCounts();
    stats_.lowestMagicStars = counts_.magicStars;
    host_ = captureHost();
    soundBefore_ = HAVESOUND;
}

// In a transition the incoming scene is asked first, so a new game is checked from the first frame
// of its entrance; an outgoing game stays under watch while another kind of screen comes in.
GameLayer* SoakReferee::observedGameLayer() const {
    engine::Scene* running = harness_.runningScene();
    if (auto* transition = dynamic_cast<engine::Transition*>(running)) {
        if (auto* incoming = dynamic_cast<GameLayer*>(onlyChild(transition->incoming()))) return incoming;
        return dynamic_cast<GameLayer*>(onlyChild(transition->outgoing()));
    }
    return dynamic_cast<GameLayer*>(onlyChild(running));
}

// The order matters. The save check needs previous_, and the restore check host_, as the last
// frame left them, so both are renewed only at the end. The layer change is handled first, because
// it decides whether previous_ still belongs to the layer now on screen.
std::optional<std::string> SoakReferee::afterFrame() {
    GameLayer* layer = observedGameLayer();
    noteHostCalls();

    const bool arrived = layer && layer != layer_.get();
    if (layer != layer_.get()) {
        // Keeps the last state of the layer that went, which is needed later to tell a won level
        // from a lost one. The resets below drop what belonged to that layer.
        if (layer_ && previous_) departed_ = previous_;
        layer_ = layer;
        previous_.reset();
        endBoard_.reset();
        left_.reset();
        topBarChecked_ = false;
    }
    if (arrived) {
        if (Failure f = checkNewGameLayer(*layer)) return f;
    } else if (restoredThisFrame_) {
        return failure("the saved board was read but no game scene came to restore it");
    }
    if (savedThisFrame_) {
        if (Failure f = checkSave()) return f;
    }

    std::optional<LayerState> now;
    if (layer) {
        if (Failure f = checkBoard(*layer)) return f;
        now = capture(*layer);
        if (previous_ && previous_->starCanTouch && !now->starCanTouch) {
            // Remembers the board at the moment touches go off. If a bonus step has already run in
            // the same frame, stars may be gone from it, so nothing is kept and checkSave leaves
            // that comparison out.
            endBoard_.reset();
            if (now->bonusStep == 0) endBoard_ = cellsOf(now->starMap);
        }
        if (left_) {
            if (Failure f = checkLeftGame(*now)) return f;
        } else if (savedThisFrame_ && dynamic_cast<engine::Transition*>(harness_.runningScene())) {
            // The back key's save: the menu is on its way. A save in the background keeps
            // the game going.
            left_ = now;
        } else if (Failure f = checkScores(*layer, *now)) {
            return f;
        }
        if (Failure f = checkTopBar(*layer)) return f;
    }
    if (Failure f = checkCounts(layer, now ? &*now : nullptr)) return f;
    if (Failure f = checkMainMenu()) return f;
    if (Failure f = checkSounds()) return f;

    const HostState host = captureHost();
    // A missing best score counts as 0, so the first one stored is a rise.
    if (host.maxScore.value_or(0) < host_.maxScore.value_or(0)) {
        return failure("stored best score fell from %d to %d", host_.maxScore.value_or(0), host.maxScore.value_or(0));
    }
    host_ = host;
    if (now) {
        if (previous_ && previous_->notFirstRun != now->notFirstRun && now->notFirstRun && layer->bestScoreLabel) {
            ++stats_.tutorialsFinished;
        }
        stats_.highestLevel = std::max(stats_.highestLevel, now->mapNumber);
        stats_.highestScore = std::max(stats_.highestScore, now->score);
        previous_ = now;
    }
    return std::nullopt;
}

// Marks reads and writes of the saved board since the last frame, then empties the record, so that
// each flag speaks for one frame only.
void SoakReferee::noteHostCalls() {
    restoredThisFrame_ = false;
    savedThisFrame_ = false;
    for (const HostCall& call : harness_.host().calls()) {
        if (call.key != "currMap") continue;
        if (call.method == "saveIntArr") savedThisFrame_ = true;
        if (call.method == "getIntArr") restoredThisFrame_ = true;
    }
    harness_.host().clearCalls();
}

// Sorts the arrival into three cases: restored from the save, new from the main menu, or dealt
// after a won level. mainMenuSince_ is used up here, so one visit to the menu accounts for one
// game.
std::optional<std::string> SoakReferee::checkNewGameLayer(GameLayer& layer) {
    ++stats_.gameScenes;
    const bool fromMainMenu = mainMenuSince_;
    mainMenuSince_ = false;
    // Reading the saved board must go with the new-board flag off, and not reading it with the
    // flag on. Equal values therefore mean that the two disagree.
    if (restoredThisFrame_ == layer.newBoard) {
        return failure("game scene with new-board flag %d, but the saved board was %s", layer.newBoard,
                       restoredThisFrame_ ? "read" : "not read");
    }
    if (!layer.newBoard) {
        ++stats_.resumes;
        if (!fromMainMenu) return failure("a saved game was restored without the main menu's continue");
        return checkRestore(layer);
    }

    for (const auto& row : layer.starMap) {
        for (int code : row) {
            if (code < 1 || code > 5) return failure("a new board holds code %d", code);
        }
    }
    if (layer.pendingScore != 0) return failure("a new game scene starts with %d points pending", layer.pendingScore);
    if (fromMainMenu) {
        if (layer.mapNumber != 0 || layer.score != 0) {
            return failure("new game from the main menu starts at level index %d with score %d", layer.mapNumber, layer.score);
        }
        return std::nullopt;
    }
    if (!departed_ || !departed_->targetReached || !departed_->bonusPaid) {
        return failure("level index %d was dealt without the previous level being won", layer.mapNumber);
    }
    ++stats_.levelsWon;
    const int expectedLevel = departed_->mapNumber < INT_MAX ? departed_->mapNumber + 1 : INT_MAX;
    // Points still pending are carried along: 1200 shown with 15 pending start the next level at
    // 1215. The end bonus is already in the score, since bonusPaid was required above.
    const int carried = saturatedSum(departed_->score, departed_->pendingScore);
    departed_.reset();
    if (layer.mapNumber != expectedLevel) return failure("won level leads to index %d, not %d", layer.mapNumber, expectedLevel);
    if (layer.score != carried) return failure("next level starts with score %d, not the carried %d", layer.score, carried);
    return std::nullopt;
}

// Runs after the frame that wrote the save, so the stored values are held against the state one
// frame earlier. Optionals are compared directly, so a missing key fails as surely as a wrong
// value.
std::optional<std::string> SoakReferee::checkSave() {
    ++stats_.saves;
    if (!previous_) return failure("the saved game was written with no game scene in the frame before");
    const LayerState& at = *previous_;
    MemoryHostStore& host = harness_.host();
    if (host.boolValue("haveMap") != true) return failure("back key saved a game without \"haveMap\" true");
    if (at.starCanTouch && host.intsValue("currMap") != cellsOf(at.starMap)) {
        return failure("saved \"currMap\" differs from the board at the back key");
    }
    if (!at.starCanTouch && endBoard_) {
        // The board as it stands (a refresh in the end sequence included), with the stars the
        // end has cleared put back.
        std::vector<int> expected = cellsOf(at.starMap);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (expected[i] == 0) expected[i] = (*endBoard_)[i];
        }
        if (host.intsValue("currMap") != expected) {
            return failure("saved \"currMap\" differs from the board the end sequence began with");
        }
    }
    if (host.intValue("guanKa") != at.mapNumber) {
        return failure("saved \"guanKa\" %d, the level index was %d", host.intValue("guanKa").value_or(-1), at.mapNumber);
    }
    const int earned = saturatedSum(at.score, at.pendingScore);
    // Points still pending are saved as earned, while an end bonus already paid is taken out
    // again, in step with a saved board that has the cleared stars put back.
    const int expectedScore = at.bonusPaid ? earned - board::endBonus(at.bonusStep) : earned;
    if (host.intValue("score") != expectedScore) {
        return failure("saved \"score\" %d, expected %d (shown %d)", host.intValue("score").value_or(-1), expectedScore, at.score);
    }
    return std::nullopt;
}

// left_ is the state in the frame of the back key's save. While the scene gives way to the menu,
// its board, scores, bonus step and target flag must stand still, or the game on screen would
// drift from the saved one.
std::optional<std::string> SoakReferee::checkLeftGame(const LayerState& now) const {
    const LayerState& at = *left_;
    if (cellsOf(now.starMap) != cellsOf(at.starMap) || now.score != at.score || now.pendingScore != at.pendingScore || now.bonusStep != at.bonusStep ||
        now.bestScore != at.bestScore || now.targetReached != at.targetReached) {
        return failure("the game went on after its back key saved it (score %d to %d, bonus step %d to %d)", at.score, now.score,
                       at.bonusStep, now.bonusStep);
    }
    return std::nullopt;
}

// Uses host_, the store as the last frame left it, because the restore has already changed the
// live one by clearing "haveMap".
std::optional<std::string> SoakReferee::checkRestore(const GameLayer& layer) const {
    const std::optional<std::vector<int>> saved = usableSavedCells(host_.currMap);
    const std::vector<int> cells = cellsOf(layer.starMap);
    if (saved && cells != *saved) return failure("restored board differs from the saved one");
    if (!saved) {
        for (int code : cells) {
            if (code < 1 || code > 5) return failure("unusable saved board replaced by a board holding code %d", code);
        }
    }
    const int savedScore = host_.score.value_or(-1);
    // A missing or negative score restores as 0; -1 stands for missing here.
    const int expectedScore = savedScore < 0 ? 0 : savedScore;
    if (layer.score != expectedScore) return failure("restored score %d, saved %d", layer.score, savedScore);
    const int savedLevel = host_.guanKa.value_or(-1);
    const int expectedLevel = savedLevel < 0 ? 0 : savedLevel;
    if (layer.mapNumber != expectedLevel) return failure("restored level index %d, saved %d", layer.mapNumber, savedLevel);
    if (harness_.host().boolValue("haveMap") != false) return failure("the restore left \"haveMap\" set");
    return std::nullopt;
}

// Compares four accounts of the same board: the colour map, the star grid, each star's own row,
// column and type, and the layer's children. The first pass goes from cells to stars, the second
// from children back to the grid, and equal totals rule out strays. The selection and the pictures
// come last, judged against a board already known to agree with itself.
std::optional<std::string> SoakReferee::checkBoard(GameLayer& layer) const {
    int occupied = 0;
    for (int index = 0; index < board::kCells; ++index) {
        const int row = index / board::kCols;
        const int col = index % board::kCols;
        const int code = layer.starMap[row][col];
        Star* star = layer.starGrid[index];
        if (code < 0 || code > 5) return failure("cell (%d, %d) holds code %d", row, col, code);
        if (code == 0) {
            if (star) return failure("empty cell (%d, %d) still refers to a star", row, col);
            continue;
        }
        ++occupied;
        if (!star) return failure("cell (%d, %d) has code %d but no star", row, col, code);
        if (star->row != row || star->col != col) {
            return failure("star of cell (%d, %d) thinks it is at (%d, %d)", row, col, star->row, star->col);
        }
        if (star->type != code) return failure("star of cell (%d, %d) has type %d, the map %d", row, col, star->type, code);
        if (star->visited) return failure("star of cell (%d, %d) is left marked as visited", row, col);
        if (star->parent() != &layer) return failure("star of cell (%d, %d) is not in the game layer", row, col);
    }

    int starChildren = 0;
    for (engine::Node* child : layer.children()) {
        auto* star = dynamic_cast<Star*>(child);
        if (!star) continue;
        ++starChildren;
        if (star->visited) return failure("a star in the layer is left marked as visited");
        if (!board::isOnBoard(star->row, star->col) || layer.starGrid[board::cellIndex(star->row, star->col)] != star) {
            return failure("a star of the layer at (%d, %d) is not in the star grid", star->row, star->col);
        }
    }
    if (starChildren != occupied) return failure("%d stars in the layer, %d occupied cells", starChildren, occupied);
    if (!layer.cascadeStack.empty()) return failure("the search stack holds %zu stars between searches", layer.cascadeStack.size());

    if (!layer.cascadeStars.empty()) {
        const Star* first = layer.cascadeStars.front();
        if (!first || !board::isOnBoard(first->row, first->col) || layer.starGrid[board::cellIndex(first->row, first->col)] != first) {
            return failure("the selection's first star is not on the board");
        }
        // The selection must be exactly the group that the board rules find around its first star.
        // Both are turned into sorted cell indices, since they may list the same stars in a
        // different order.
        board::Group group;
        board::findGroup(layer.starMap, {first->row, first->col}, group);
        std::vector<int> expected;
        for (int i = 0; i < group.size; ++i) expected.push_back(board::cellIndex(group.cells[i].row, group.cells[i].col));
        std::vector<int> selected;
        for (const Star* star : layer.cascadeStars) {
            if (!star || layer.starGrid[board::cellIndex(star->row, star->col)] != star) {
                return failure("a selected star is not on the board");
            }
            selected.push_back(board::cellIndex(star->row, star->col));
        }
        std::sort(expected.begin(), expected.end());
        std::sort(selected.begin(), selected.end());
        if (expected != selected) {
            return failure("the selection of %zu stars is not the group of %d around (%d, %d)", selected.size(), group.size,
                           first->row, first->col);
        }
    }

    for (int index = 0; index < board::kCells; ++index) {
        Star* star = layer.starGrid[index];
        if (!star || layer.starMap[index / board::kCols][index % board::kCols] == 0) continue;
        const bool selected = std::find(layer.cascadeStars.begin(), layer.cascadeStars.end(), star) != layer.cascadeStars.end();
        // A star of colour 3 must show "pic/s3.png", or "pic/s3B.png" while it is selected.
        if (texturePath(star) != starPicture(star->type, selected)) {
            return failure("star at (%d, %d) of colour %d shows \"%s\"%s", star->row, star->col, star->type, texturePath(star).c_str(),
                           selected ? " while selected" : "");
        }
    }
    return std::nullopt;
}

SoakReferee::LayerState SoakReferee::capture(GameLayer& layer) const {
    LayerState state;
    static_cast<GameFields&>(state) = gameFields(layer);
    state.occupied = static_cast<int>(std::count_if(&state.starMap[0][0], &state.starMap[0][0] + board::kCells, [](int c) { return c != 0; }));
    // Seen from outside the layer: the end sequence has stopped ticking.
    state.bonusPaid = !layer.starCanTouch && !layer.hasTimer(kEndTickKey);
    // True when shown and pending points together reach the target but the flag is not set yet,
    // such as 990 and 10 against a target of 1000. The sum is made in long long so that a score
    // near INT_MAX cannot overflow.
    state.targetOwed = !state.targetReached &&
                       static_cast<long long>(state.score) + state.pendingScore >= levelTarget(state.mapNumber);
    return state;
}

// The checks before the test of previous_ hold for a single frame; those after it compare two
// frames and so begin with the layer's second one.
std::optional<std::string> SoakReferee::checkScores(GameLayer& layer, const LayerState& now) {
    if (now.score < 0) return failure("score %d below 0", now.score);
    // Points come in steps of 5, and no more can be pending than one group filling the whole board
    // is worth.
    if (now.pendingScore < 0 || now.pendingScore % 5 != 0 || now.pendingScore > board::groupPoints(board::kCells)) {
        return failure("pending score %d is no count of 5-point steps of one group", now.pendingScore);
    }
    if (now.bestScore < 0) return failure("best score %d below 0", now.bestScore);
    if (now.bonusStep < 0 || now.bonusStep > board::kBonusSteps) return failure("bonus step %d", now.bonusStep);
    if (!now.notFirstRun && layer.bestScoreLabel && !layer.cascadeStars.empty()) return failure("a selection during the tutorial");
    if (!previous_) return std::nullopt;

    const LayerState& before = *previous_;
    const long long gained = static_cast<long long>(now.score) - before.score;
    const bool finished = now.bonusPaid && !before.bonusPaid;
    const long long bonus = finished ? board::endBonus(now.bonusStep) : 0;
    const bool saturated = now.score == INT_MAX;
    // A frame may add nothing or one 5-point step, plus the end bonus in the one frame where
    // bonusPaid turns true. At INT_MAX the sum may have been cut off, so the gain proves nothing.
    if (!saturated && gained != bonus && gained != bonus + 5) {
        return failure("score went from %d to %d in one frame%s", before.score, now.score, finished ? " with the end bonus" : "");
    }
    if (before.targetReached && !now.targetReached) return failure("the target-reached flag was cleared");
    if (!before.starCanTouch && now.starCanTouch) return failure("the end of the level was called off");
    // Owing the target for one frame is allowed; owing it in two running means the flag was not
    // set in time.
    if (before.targetOwed && now.targetOwed) {
        return failure("score %d + pending %d reached the target %d a frame ago and no banner came", now.score, now.pendingScore,
                       levelTarget(now.mapNumber));
    }
    if (layer.bestScoreLabel && now.bestScore < before.bestScore) return failure("best score fell from %d to %d", before.bestScore, now.bestScore);
    // Only drops that begin with touches on count as pops, which leaves out the stars the end
    // sequence clears.
    if (before.occupied - now.occupied >= 2 && before.starCanTouch) ++stats_.pops;
    return std::nullopt;
}

std::optional<std::string> SoakReferee::checkTopBar(GameLayer& layer) {
    if (layer.magicMode != static_cast<bool>(layer.pickerMenu)) return failure("picker open %d with menu %d", layer.magicMode, static_cast<bool>(layer.pickerMenu));
    if (layer.magicColor < 0 || layer.magicColor > 5) return failure("picked colour %d", layer.magicColor);
    if (layer.magicColor != 0 && (!layer.magicMode || !layer.pickerHighlight)) return failure("colour %d picked with no open picker", layer.magicColor);
    // Until the best-score label exists the bar is not compared; the picker rules above hold from
    // the first frame.
    if (!layer.bestScoreLabel) return std::nullopt;

    const int stored = harness_.host().intValue("maxScore").value_or(0);
    if (stored != layer.bestScore) return failure("best score %d shown, %d stored", layer.bestScore, stored);
    if (layer.bestScoreLabel->text() != decimal(layer.bestScore)) {
        return failure("best-score label \"%s\", best score %d", layer.bestScoreLabel->text().c_str(), layer.bestScore);
    }
    if (!layer.scoreLabel || layer.scoreLabel->text() != decimal(layer.score)) {
        return failure("score label \"%s\", score %d", layer.scoreLabel ? layer.scoreLabel->text().c_str() : "(none)", layer.score);
    }
    const char* loudspeaker = HAVESOUND ? "pic/labaok.png" : "pic/labano.png";
    if (texturePath(layer.soundIcon) != loudspeaker) {
        return failure("loudspeaker shows \"%s\" with sound %s", texturePath(layer.soundIcon).c_str(), HAVESOUND ? "on" : "off");
    }
    // The level number and the target belong to the layer's level and are looked up once per
    // layer; the values above may change from frame to frame.
    if (topBarChecked_) return std::nullopt;
    topBarChecked_ = true;
    engine::Sprite* caption = GameHarness::findSprite(&layer, "pic/level.png");
    auto* levelNumber = caption && !caption->children().empty() ? dynamic_cast<engine::Label*>(caption->children().front()) : nullptr;
    // Widened before the addition, so that the greatest index, 2147483647, is expected to show as
    // 2147483648.
    const std::string expectedLevel = decimal(static_cast<long long>(layer.mapNumber) + 1);
    if (!levelNumber || levelNumber->text() != expectedLevel) {
        return failure("top bar shows level \"%s\" for level index %d", levelNumber ? levelNumber->text().c_str() : "(none)",
                       layer.mapNumber);
    }
    if (!GameHarness::findLabel(&layer, decimal(levelTarget(layer.mapNumber)))) {
        return failure("top bar does not show the target %d of level index %d", levelTarget(layer.mapNumber), layer.mapNumber);
    }
    return std::nullopt;
}

// A count that was never stored reads as 1, for both props.
SoakReferee::Counts SoakReferee::captureCounts() const {
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    return {settings.getInt("pop_magic_nums", 1), settings.getInt("pop_refreash_nums", 1)};
}

// counts_ is renewed before any check, so each change is judged once, in the frame where it is
// seen. A rise must be earned by stars removed; a fall is a spend with rules of its own.
std::optional<std::string> SoakReferee::checkCounts(GameLayer* layer, const LayerState* now) {
    const Counts counts = captureCounts();
    const Counts before = counts_;
    counts_ = counts;
    stats_.lowestMagicStars = std::min(stats_.lowestMagicStars, counts.magicStars);
    if (counts.refreshes < 0) return failure("refresh count %d", counts.refreshes);
    // -1 passes here because a spend in the tutorial may lead to it; further down it is refused
    // once the tutorial is done.
    if (counts.magicStars < -1) return failure("magic-star count %d", counts.magicStars);
    if (layer && layer->magicStarCountLabel && layer->magicStarCountLabel->text() != propCountText(counts.magicStars, kFewestMagicStarsShown)) {
        return failure("magic-star label \"%s\", count %d", layer->magicStarCountLabel->text().c_str(), counts.magicStars);
    }
    if (layer && layer->refreshCountLabel && layer->refreshCountLabel->text() != propCountText(counts.refreshes, kFewestRefreshesShown)) {
        return failure("refresh label \"%s\", count %d", layer->refreshCountLabel->text().c_str(), counts.refreshes);
    }
    const int magicChange = counts.magicStars - before.magicStars;
    const int refreshChange = counts.refreshes - before.refreshes;
    if (magicChange == 0 && refreshChange == 0) return std::nullopt;

    if (!now || !previous_) return failure("prop counts changed (%+d, %+d) outside a game scene", magicChange, refreshChange);
    if (std::abs(magicChange) > 1 || std::abs(refreshChange) > 1) return failure("prop counts jumped by %+d, %+d", magicChange, refreshChange);
    const int removed = previous_->occupied - now->occupied;
    if (magicChange == 1 && removed < kMagicAward) return failure("a magic star awarded for %d stars removed", removed);
    // Removing 13 stars may earn a magic star alone; from 14 on a refresh may come too, but not
    // without the magic star.
    if (refreshChange == 1 && (removed < kRefreshAward || magicChange != 1)) return failure("a refresh awarded for %d stars removed", removed);
    // A spend that leaves no group starts the end of the level, whose first tick may clear
    // stars in the same frame.
    const bool clearing = !now->starCanTouch;
    if (magicChange == -1) {
        ++stats_.recolours;
        if (removed != 0 && !clearing) return failure("a magic star spent while %d stars were removed", removed);
        int recoloured = 0;
        for (int i = 0; i < board::kCells; ++i) {
            const int was = (&previous_->starMap[0][0])[i];
            const int is = (&now->starMap[0][0])[i];
            // Counts cells that held a star both before and after but changed colour; cells
            // emptied meanwhile do not count. A spend must recolour exactly one.
            recoloured += was != 0 && is != 0 && was != is ? 1 : 0;
        }
        if (recoloured != 1) return failure("a magic star spent on %d cells", recoloured);
        if (counts.magicStars < 0 && previous_->notFirstRun) return failure("magic-star count %d outside the tutorial", counts.magicStars);
        if (harness_.host().intValue("magicStarNum") != counts.magicStars) return failure("host copy \"magicStarNum\" differs from the count");
    }
    if (refreshChange == -1) {
        ++stats_.refreshes;
        // The refresh button also works while the end of the level clears stars.
        if (removed != 0 && !clearing) return failure("a refresh spent while %d stars were removed", removed);
        if (harness_.host().intValue("magicButtonNum") != counts.refreshes) return failure("host copy \"magicButtonNum\" differs from the count");
    }
    // Reached only when a count has changed, so an award or a spend must already be on disk when
    // its frame is checked.
    return checkSettingsFile();
}

// Expects the header line, then one key and its number per line, split at the first space.
// Comparing maps makes the order of the lines irrelevant.
std::optional<std::string> SoakReferee::checkSettingsFile() const {
    std::ifstream in(harness_.settingsPath());
    std::string line;
    if (!std::getline(in, line) || line != engine::SettingsStore::shared().header()) return failure("settings file has no header after a flush");
    std::map<std::string, int> onDisk;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) return failure("settings file line \"%s\"", line.c_str());
        onDisk[line.substr(0, space)] = std::stoi(line.substr(space + 1));
    }
    if (onDisk != engine::SettingsStore::shared().entries()) return failure("settings file differs from the settings in memory");
    return std::nullopt;
}

// The image cache grows as pictures are first used, which would look like a leak between visits,
// so each of its entries is taken off as one object.
long SoakReferee::liveObjectsBesideCache() const {
    return engine::RefCounted::liveObjects() - static_cast<long>(engine::ImageCache::shared().size());
}

// The column and the panel are checked once per visit, by flags reset on arrival; the loudspeaker
// is compared in each frame in which it exists.
std::optional<std::string> SoakReferee::checkMainMenu() {
    auto* menu = harness_.layer<MainLayer>();
    const bool arrived = menu && !onMainMenu_;
    onMainMenu_ = menu != nullptr;
    if (!menu) return std::nullopt;
    if (arrived) {
        ++stats_.mainMenuVisits;
        mainMenuSince_ = true;
        mainMenuPanelChecked_ = false;
        mainMenuColumnChecked_ = false;
        // A game whose end bonus was paid without the target reached counts as lost. Clearing
        // departed_ afterwards keeps a later deal from passing for the successor of a won level.
        if (departed_ && departed_->bonusPaid && !departed_->targetReached) ++stats_.levelsLost;
        departed_.reset();
        const long live = liveObjectsBesideCache();
        ++stats_.leakChecks;
        // The first arrival sets the baseline. Later arrivals are measured at the same point of
        // the menu's life, so a difference means objects left over or released that should still
        // be there.
        if (!leakBaseline_) {
            leakBaseline_ = live;
        } else if (live != *leakBaseline_) {
            return failure("main menu again with %ld engine objects alive, %ld at its first visit", live, *leakBaseline_);
        }
    }
    if (menu->buttonColumn && !mainMenuColumnChecked_) {
        mainMenuColumnChecked_ = true;
        const std::vector<engine::ImageButton*> items = GameHarness::findAll<engine::ImageButton>(menu->buttonColumn);
        const bool haveMap = harness_.host().boolValue("haveMap").value_or(false);
        const char* expected = haveMap ? "pic/resume.png" : "pic/resume2.png";
        // Index 1 is the continue button, the second of the column.
        if (items.size() < 2 || texturePath(items[1]->normalImage()) != expected) {
            return failure("continue button does not show \"%s\" with \"haveMap\" %s", expected, haveMap ? "true" : "false");
        }
    }
    if (!menu->soundIcon) return std::nullopt;
    const char* loudspeaker = HAVESOUND ? "pic/labaok.png" : "pic/labano.png";
    if (texturePath(menu->soundIcon) != loudspeaker) return failure("main menu loudspeaker disagrees with the sound switch");
    if (mainMenuPanelChecked_) return std::nullopt;
    mainMenuPanelChecked_ = true;
    engine::Sprite* plate = GameHarness::findSprite(menu, "pic/maxscore.png");
    auto* label = plate && !plate->children().empty() ? dynamic_cast<engine::Label*>(plate->children().front()) : nullptr;
    const std::string stored = decimal(harness_.host().intValue("maxScore").value_or(0));
    if (!label || label->text() != stored) {
        return failure("main menu shows best score \"%s\", \"maxScore\" holds %s", label ? label->text().c_str() : "(none)",
                       stored.c_str());
    }
    return std::nullopt;
}

std::optional<std::string> SoakReferee::checkSounds() {
    const std::vector<std::string> played = harness_.takeSounds();
    // The switch may flip within the frame, and a sound from the time it was on is rightful, so
    // silence is demanded only when it was off at both ends.
    const bool silentThroughout = !soundBefore_ && !HAVESOUND;
    soundBefore_ = HAVESOUND;
    if (silentThroughout && !played.empty()) return failure("\"%s\" played with the sound switch off", played.front().c_str());
    return std::nullopt;
}

// Keeps the values optional, so that an absent key stays distinct from a stored 0 or false.
SoakReferee::HostState SoakReferee::captureHost() {
    MemoryHostStore& host = harness_.host();
    return {host.boolValue("haveMap"), host.intsValue("currMap"), host.intValue("guanKa"), host.intValue("score"),
            host.intValue("maxScore")};
}

}  // namespace hexstars::test
