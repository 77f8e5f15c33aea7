/*
 * Picks each input by weighted random draws and hands it to the harness without stepping a frame.
 * A held touch gets the first chance to go on or end; after that the layer on screen decides
 * between playing the board, using the menu and waiting. All draws come from one generator, so
 * adding, removing or reordering a single draw changes every later move of a seed. The standard
 * distributions may also differ between library implementations, so a seed repeats only with the
 * same one. Each move leaves a note, and the newest 24 are kept.
 */
#include "tests/soak/SoakPlayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "Classes/game/BoardRules.h"
#include "Classes/game/GameLayer.h"
#include "Classes/game/Star.h"
#include "Classes/screens/MainLayer.h"
#include "engine/director/Director.h"

namespace hexstars::test {

namespace {

constexpr std::size_t kRecentMoves = 24;

// Button centres in design points.
constexpr engine::Point kNewGame{240, 260};
constexpr engine::Point kContinue{240, 180};
constexpr engine::Point kExit{240, 100};
constexpr engine::Point kMoreGames{40, 70};
constexpr engine::Point kAbout{440, 70};
constexpr engine::Point kMagicButton{400, 700};
constexpr engine::Point kRefreshButton{400, 630};

engine::Point pickerColour(int index) { return {120.0f + 60.0f * index, 538}; }

// The middle of a cell's tap area by the touch handler's cell rule.
engine::Point cellMiddle(int row, int col) {
    const float x = (col + 0.5f) * board::kColumnPitch + (row % 2 == 0 ? board::kEvenRowShift : 0.0f);
    return {x, board::kRowPitch * row + board::kRowPitch / 2};
}

// Takes the sprite's position as its lower-left corner, so half the size leads to the middle. The
// fallback serves while the icon does not exist yet.
engine::Point iconMiddle(const engine::Sprite* icon, engine::Point fallback) {
    if (!icon) return fallback;
    const engine::Point corner = icon->position();
    const engine::Size size = icon->contentSize();
    return {corner.x + size.width / 2, corner.y + size.height / 2};
}

// Every group of the board by size, one cell each, largest first.
struct GroupPick {
    int size = 0;
    std::vector<board::Cell> cells;
};

// Walks the cells in index order and asks the board rules for the group around each star not yet
// seen; marking all its members lists each group once. Lone stars count as groups of size 1. The
// stable sort keeps board order among equal sizes, so the same board gives the same list.
std::vector<GroupPick> groupsOf(const board::ColourMap& map) {
    std::vector<GroupPick> groups;
    bool seen[board::kCells] = {};
    board::Group group;
    for (int index = 0; index < board::kCells; ++index) {
        const board::Cell cell = board::cellAt(index);
        if (seen[index] || map[cell.row][cell.col] == 0) continue;
        board::findGroup(map, cell, group);
        GroupPick pick;
        pick.size = group.size;
        for (int i = 0; i < group.size; ++i) {
            seen[board::cellIndex(group.cells[i].row, group.cells[i].col)] = true;
            pick.cells.push_back(group.cells[i]);
        }
        groups.push_back(std::move(pick));
    }
    std::stable_sort(groups.begin(), groups.end(), [](const GroupPick& a, const GroupPick& b) { return a.size > b.size; });
    return groups;
}

std::string pointText(const char* what, engine::Point p) {
    char text[96];
    std::snprintf(text, sizeof text, "%s at (%.1f, %.1f)", what, p.x, p.y);
    return text;
}

}  // namespace

SoakPlayer::SoakPlayer(GameHarness& harness, unsigned long seed) : harness_(harness), random_(seed) {}

bool SoakPlayer::chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p; }

// Both ends are included, and low must not exceed high.
int SoakPlayer::between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

float SoakPlayer::spread(float half) { return std::uniform_real_distribution<float>(-half, half)(random_); }

// The number is that of the next frame to be stepped, the first one that can show the effect of
// the input.
void SoakPlayer::note(std::string move) {
    char frame[40];
    std::snprintf(frame, sizeof frame, "frame %ld: ", harness_.framesStepped() + 1);
    recent_.push_back(frame + move);
    if (recent_.size() > kRecentMoves) recent_.pop_front();
}

// One call in a hundred gives 300 to 600 frames (5 to 10 s), 8% of the rest give 20 to 120, and
// the others 1 to shortMost, which must be at least 1.
int SoakPlayer::pause(int shortMost) {
    if (chance(0.01)) return between(300, 600);
    if (chance(0.08)) return between(20, 120);
    return between(1, shortMost);
}

// With a touch held, 60% of the moves deal with it and the other 40% fall through to ordinary play
// while the finger is still down. When neither a game nor a menu layer is found, the move is a
// wait.
int SoakPlayer::move() {
    // A held touch usually ends soon; meanwhile other input may come, even a tap of the same
    // finger id, as a confused host might send.
    if (touchHeld_ && chance(0.6)) return finishHeldTouch();
    if (GameLayer* game = harness_.layer<GameLayer>()) return playGame(*game);
    if (MainLayer* menu = harness_.layer<MainLayer>()) return useMainMenu(*menu);
    return waitThrough();
}

void SoakPlayer::tap(engine::Point point, const char* what) {
    harness_.down(point.x, point.y);
    harness_.up(point.x, point.y);
    note(pointText(what, point));
}

void SoakPlayer::tapNear(engine::Point point, float spreadX, float spreadY, const char* what) {
    // The braces fix the order of the two draws, x before y, which a repeatable run needs.
    tap({point.x + spread(spreadX), point.y + spread(spreadY)}, what);
}

// Reaches from -10 to 490 across and from -10 to 810 up, so some taps fall at negative
// coordinates.
void SoakPlayer::tapAnywhere() { tap({spread(250) + 240, spread(410) + 400}, "tap anywhere"); }

void SoakPlayer::holdTouch(engine::Point point) {
    harness_.down(point.x, point.y);
    touchHeld_ = true;
    note(pointText("touch down", point));
}

// Does not always end the touch. 15% tap with a second finger and 25.5% (30% of the remaining 85%)
// move the first; both leave touchHeld_ set, so a later move takes it up again. The other 59.5%
// release or cancel it. The release point is drawn afresh and may lie far from the press.
int SoakPlayer::finishHeldTouch() {
    const engine::Point point{spread(250) + 240, spread(410) + 400};
    if (chance(0.15)) {
        // A second finger while the first is down: single-touch handlers must ignore it.
        harness_.down(point.x, point.y, 1);
        harness_.up(point.x, point.y, 1);
        note(pointText("second finger tap", point));
        return between(1, 5);
    }
    if (chance(0.3)) {
        harness_.move(point.x, point.y);
        note(pointText("touch moved", point));
        return between(1, 5);
    }
    touchHeld_ = false;
    if (chance(0.1)) {
        harness_.cancel();
        note("touch cancelled");
    } else {
        harness_.up(point.x, point.y);
        note(pointText("touch up", point));
    }
    return between(1, 10);
}

void SoakPlayer::backKey() {
    engine::Director::shared().queueBackKey();
    note("back key");
}

// The whole trip happens inside one move, with no frame stepped between leaving and returning. A
// tap, a back key or a new surface sent in between therefore reaches the game while it is in the
// background.
void SoakPlayer::tripToBackground() {
    harness_.background();
    std::string what = "background";
    if (chance(0.3)) {
        const engine::Point point{spread(250) + 240, spread(410) + 400};
        harness_.down(point.x, point.y);
        harness_.up(point.x, point.y);
        what += pointText(", tap", point);
    } else if (chance(0.2)) {
        engine::Director::shared().queueBackKey();
        what += ", back key";
    }
    if (chance(0.3)) {
        harness_.secondSurface();
        what += ", surface re-created";
    }
    harness_.foreground();
    note(what + ", foreground");
}

void SoakPlayer::secondSurface() {
    harness_.secondSurface();
    note("surface re-created");
}

// One draw is compared with rising limits, so each branch's chance is the gap between neighbours:
// 0.4% back key, 0.3% background, 0.2% surface, 2.1% tap anywhere and 1% held touch. The remaining
// 96% play on.
int SoakPlayer::playGame(GameLayer& game) {
    const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    if (roll < 0.004) {
        backKey();
        return pause(30);
    }
    if (roll < 0.007) {
        tripToBackground();
        return pause(10);
    }
    if (roll < 0.009) {
        secondSurface();
        return pause(10);
    }
    if (roll < 0.03) {
        tapAnywhere();
        return pause(10);
    }
    if (roll < 0.04) {
        holdTouch(cellMiddle(between(0, board::kRows - 1), between(0, board::kCols - 1)));
        return between(1, 8);
    }

    if (game.magicMode) {
        const double pick = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
        // With no colour picked, 60% of the taps go to the picker and 25% to the board; once one
        // is picked it is 15% and 70%, so the colour soon gets used.
        const double colourShare = game.magicColor == 0 ? 0.6 : 0.15;
        if (pick < colourShare) {
            tapNear(pickerColour(between(0, 4)), 12, 12, "picker colour");
        } else if (pick < colourShare + 0.1) {
            tapNear(kMagicButton, 15, 15, "magic-star button");
        } else if (pick < colourShare + 0.15) {
            tap({spread(230) + 240, 360.0f + spread(130)}, "empty space below the picker");
        } else {
            tapBoard(game);
        }
        return pause(10);
    }

    const double pick = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    // The tutorial waits for the magic-star button, a colour and a star.
    const double magicShare = game.notFirstRun ? 0.04 : 0.3;
    if (pick < magicShare) {
        tapNear(kMagicButton, 15, 15, "magic-star button");
    } else if (pick < magicShare + 0.02) {
        tapNear(kRefreshButton, 15, 15, "refresh button");
    } else if (pick < magicShare + 0.03) {
        tap(iconMiddle(game.soundIcon, {50, 610}), "loudspeaker");
    } else {
        tapBoard(game);
    }
    return pause(10);
}

// A selection of two or more is tapped again 85% of the time. Otherwise 55% take the largest
// group, 36% a group of at least two and 9% any group at all, lone stars included.
void SoakPlayer::tapBoard(GameLayer& game) {
    const std::vector<Star*>& selection = game.cascadeStars;
    if (selection.size() >= 2 && chance(0.85)) {
        const Star* star = selection[static_cast<std::size_t>(between(0, static_cast<int>(selection.size()) - 1))];
        tapNear(cellMiddle(star->row, star->col), 14, 10, "selected group");
        return;
    }
    const std::vector<GroupPick> groups = groupsOf(game.starMap);
    if (groups.empty()) {
        tapNear(cellMiddle(between(0, board::kRows - 1), between(0, board::kCols - 1)), 14, 10, "empty board");
        return;
    }
    const GroupPick* target = &groups[static_cast<std::size_t>(between(0, static_cast<int>(groups.size()) - 1))];
    if (chance(0.55)) {
        target = &groups.front();
    } else if (chance(0.8)) {
        const auto pairs = std::count_if(groups.begin(), groups.end(), [](const GroupPick& g) { return g.size >= 2; });
        // The list is sorted by size, so groups of two or more fill its first places, and an index
        // below their count picks one of them. With none, the random target drawn earlier stands.
        if (pairs > 0) target = &groups[static_cast<std::size_t>(between(0, static_cast<int>(pairs) - 1))];
    }
    const board::Cell cell = target->cells[static_cast<std::size_t>(between(0, static_cast<int>(target->cells.size()) - 1))];
    tapNear(cellMiddle(cell.row, cell.col), 14, 10, target->size >= 2 ? "star of a group" : "lone star");
}

// soundIcon stays null until the panel shows, and in that time 70% of the moves just wait. With a
// saved game, continue gets 45% and taps anywhere 3%; without one, continue gets 8% and taps
// anywhere 46%.
int SoakPlayer::useMainMenu(MainLayer& menu) {
    if (!menu.soundIcon && chance(0.7)) {
        note("wait for the menu");
        return between(5, 30);
    }
    const bool haveMap = harness_.host().boolValue("haveMap").value_or(false);
    const double pick = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    const double continueShare = haveMap ? 0.45 : 0.08;
    if (pick < continueShare) {
        tapNear(kContinue, 30, 8, "continue");
    } else if (pick < continueShare + 0.32) {
        tapNear(kNewGame, 30, 8, "new game");
    } else if (pick < continueShare + 0.36) {
        tap(iconMiddle(menu.soundIcon, {450, 700}), "main-menu loudspeaker");
    } else if (pick < continueShare + 0.38) {
        tapNear(kMoreGames, 10, 8, "more games");
    } else if (pick < continueShare + 0.40) {
        tapNear(kAbout, 10, 8, "about");
    } else if (pick < continueShare + 0.42) {
        tapNear(kExit, 30, 8, "exit");
    } else if (pick < continueShare + 0.44) {
        backKey();
    } else if (pick < continueShare + 0.46) {
        tripToBackground();
    } else if (haveMap && pick < continueShare + 0.52) {
        changeSavedGame();
    } else {
        tapAnywhere();
    }
    return between(1, 30);
}

int SoakPlayer::waitThrough() {
    const double pick = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    if (pick < 0.1) {
        tapAnywhere();
    } else if (pick < 0.14) {
        backKey();
    } else if (pick < 0.16) {
        tripToBackground();
    } else if (pick < 0.17) {
        secondSurface();
    } else {
        note("wait");
    }
    return between(5, 40);
}

// The saved game as a damaged or foreign store would hand it over: a board of another
// length or with codes that are no colour, a level index below 0 or far beyond any level, a
// score below 0, or a value of the wrong kind under its key.
void SoakPlayer::changeSavedGame() {
    MemoryHostStore& host = harness_.host();
    char text[96];
    switch (between(0, 4)) {
    case 0: {
        // Lengths to either side of a board's 110 cells, filled with nothing but legal codes, so
        // that the length is the only thing out of order.
        const int lengths[] = {0, 1, 109, 111, 200};
        std::vector<int> cells(static_cast<std::size_t>(lengths[between(0, 4)]));
        for (int& code : cells) code = between(0, 5);
        host.putInts("currMap", cells);
        std::snprintf(text, sizeof text, "saved board of %zu cells", cells.size());
        break;
    }
    case 1: {
        std::vector<int> cells = host.intsValue("currMap").value_or(std::vector<int>(board::kCells, 1));
        const int codes[] = {6, 9, -1, 100, INT_MIN, INT_MAX};
        const int code = codes[between(0, 5)];
        // An empty saved array has no cell to damage and is put back as it is.
        if (!cells.empty()) cells[static_cast<std::size_t>(between(0, static_cast<int>(cells.size()) - 1))] = code;
        host.putInts("currMap", cells);
        std::snprintf(text, sizeof text, "saved board with code %d", code);
        break;
    }
    case 2: {
        const int levels[] = {-1, -2, INT_MIN, 20, 1000, 1000000, INT_MAX};
        const int level = levels[between(0, 6)];
        host.putInt("guanKa", level);
        std::snprintf(text, sizeof text, "saved level index %d", level);
        break;
    }
    case 3: {
        // INT_MAX - 3 is so close to the top that the next 5 points would overflow an int unless
        // the sum is held at the limit.
        const int scores[] = {-1, -100, INT_MIN, 7, INT_MAX - 3};
        const int score = scores[between(0, 4)];
        host.putInt("score", score);
        std::snprintf(text, sizeof text, "saved score %d", score);
        break;
    }
    default: {
        const char* keys[] = {"guanKa", "score", "currMap"};
        const char* key = keys[between(0, 2)];
        if (std::string(key) == "currMap") {
            host.putInt(key, 3);
        } else if (chance(0.5)) {
            host.putBool(key, true);
        } else {
            host.putInts(key, {1, 2, 3});
        }
        std::snprintf(text, sizeof text, "wrong kind under \"%s\"", key);
        break;
    }
    }
    note(text);
}

}  // namespace hexstars::test
