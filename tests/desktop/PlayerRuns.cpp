/*
 * Drives the built player through its command line and turns what it writes into boards and groups
 * a test can check. Each call is a separate process, and the data folder is what carries a game
 * from one to the next: saveGame fills the store, play continues from it and parses the state
 * lines. The board helpers work on plain arrays in which 0 is an empty cell and row 0 is the
 * bottom row, and tapLine turns a chosen cell back into script text.
 */
#include "tests/desktop/PlayerRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace hexstars::test {

namespace {
// Design units: the pitch is about 41.57, and kEvenRowShift is half of it, so neighbouring rows
// interlock.
constexpr double kColumnPitch = 24 * 1.7320508;
constexpr double kEvenRowShift = 20.784609;
constexpr double kRowPitch = 36;
}  // namespace

// The main menu takes touches from 2.65 s; the intro hands over 2.5 s after new game; the deal
// lands 3.0 s later.
const char* const kToNewGame =
    "wait 2.8\n"
    "tap 240 260\n"
    "wait 6\n";

PlayerRuns::PlayerRuns(bool withTutorial) {
    if (withTutorial) return;
    const ProcessResult done = tool({"store", "set", "notFirstRun", "bool", "true"});
    EXPECT_EQ(done.status, 0) << done.err;
}

ProcessResult PlayerRuns::tool(const std::vector<std::string>& args) const {
    std::vector<std::string> words{"--data-dir", dataDir().string()};
    words.insert(words.end(), args.begin(), args.end());
    return runProcess(playerBinary(), words, folder_.path());
}

ProcessResult PlayerRuns::play(const std::string& script, long seed, std::vector<JsonValue>& states,
                               const std::vector<std::string>& extraArgs) {
    // A new number for each play keeps the scripts and state files of earlier runs in the same
    // folder apart.
    const std::string tag = std::to_string(++runs_);
    const std::filesystem::path scriptFile = folder_.write("script-" + tag + ".txt", script);
    const std::filesystem::path stateFile = folder_ / ("state-" + tag + ".jsonl");
    std::vector<std::string> args{"--headless",  "--data-dir",        dataDir().string(), "--seed",
                                  std::to_string(seed), "--script",   scriptFile.string(), "--state-out",
                                  stateFile.string(),   "--screenshot-dir", (folder_ / "shots").string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    ProcessResult result = runProcess(playerBinary(), args, folder_.path());
    states.clear();
    for (const std::string& line : readLines(stateFile)) {
        std::string problem;
        std::optional<JsonValue> state = JsonValue::parse(line, &problem);
        EXPECT_TRUE(state) << "state line is not JSON (" << problem << "): " << line.substr(0, 200);
        // A line that fails to parse is reported and left out, so later states move up one index.
        if (state) states.push_back(std::move(*state));
    }
    return result;
}

void PlayerRuns::saveGame(int level, int score, const Board& board) const {
    std::string cells;
    for (const auto& row : board) {
        // Row 0 comes first, so the cell at row 1, column 2 is number 1 * 11 + 2 = 13 in the list.
        for (int code : row) cells += (cells.empty() ? "" : ",") + std::to_string(code);
    }
    const std::vector<std::vector<std::string>> writes{{"store", "set", "isFirst", "bool", "false"},
                                                       {"store", "set", "haveMap", "bool", "true"},
                                                       {"store", "set", "guanKa", "int", std::to_string(level)},
                                                       {"store", "set", "score", "int", std::to_string(score)},
                                                       {"store", "set", "currMap", "ints", "10x11", cells}};
    for (const std::vector<std::string>& write : writes) {
        const ProcessResult done = tool(write);
        EXPECT_EQ(done.status, 0) << write[2] << ": " << done.err;
    }
}

Board bottomRowBoard(const std::vector<int>& bottomRow) {
    Board board{};
    // Codes past the eleventh are dropped; columns without a code stay 0.
    for (std::size_t col = 0; col < bottomRow.size() && col < board[0].size(); ++col) board[0][col] = bottomRow[col];
    return board;
}

Board boardOf(const JsonValue& state) {
    Board board{};
    const JsonValue& map = state["game"]["starMap"];
    for (std::size_t r = 0; r < board.size() && r < map.size(); ++r) {
        for (std::size_t c = 0; c < board[r].size() && c < map[r].size(); ++c) board[r][c] = map[r][c].asInt();
    }
    return board;
}

int starCount(const Board& board) {
    int count = 0;
    for (const auto& row : board)
        count += static_cast<int>(std::count_if(row.begin(), row.end(), [](int code) { return code != 0; }));
    return count;
}

// A flood fill: `open` holds cells whose neighbours are still to be looked at, while `group` is
// both the result and the record of cells seen, which keeps the loop finite. `start` must lie on
// the board, as it is not checked. An empty cell gives no group, a lone star a group of one.
std::vector<Cell> groupAt(const Board& board, Cell start) {
    const int colour = board[start.row][start.col];
    if (colour == 0) return {};
    std::vector<Cell> group{start};
    std::vector<Cell> open{start};
    while (!open.empty()) {
        const Cell cell = open.back();
        open.pop_back();
        // From row 2, column 3 the cells touched in rows 1 and 3 are columns 3 and 4; from row 3,
        // column 3 those in rows 2 and 4 are columns 2 and 3.
        const int side = cell.row % 2 == 0 ? 1 : -1;  // even rows are shifted right
        const Cell neighbours[] = {{cell.row, cell.col - 1},        {cell.row + 1, cell.col},
                                   {cell.row, cell.col + 1},        {cell.row - 1, cell.col},
                                   {cell.row + 1, cell.col + side}, {cell.row - 1, cell.col + side}};
        for (const Cell& next : neighbours) {
            // This has to come before the colour test, which indexes the board.
            if (next.row < 0 || next.row > 9 || next.col < 0 || next.col > 10) continue;
            if (board[next.row][next.col] != colour) continue;
            if (std::find(group.begin(), group.end(), next) != group.end()) continue;
            group.push_back(next);
            open.push_back(next);
        }
    }
    return group;
}

std::vector<Cell> largestGroup(const Board& board) {
    std::vector<Cell> best;
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 11; ++c) {
            std::vector<Cell> group = groupAt(board, {r, c});
            // The strict comparison keeps the first of equally large groups, scanning from row 0,
            // column 0, so a test picks the same group each time.
            if (group.size() >= 2 && group.size() > best.size()) best = std::move(group);
        }
    }
    return best;
}

std::string tapLine(Cell cell) {
    // The centre of the cell: row 1, column 2 gives x = 83.14 + 20.78 = 103.92 and y = 36 + 18 =
    // 54, so "tap 103.92 54.00".
    const double x = kColumnPitch * cell.col + kColumnPitch / 2 + (cell.row % 2 == 0 ? kEvenRowShift : 0);
    const double y = kRowPitch * cell.row + kRowPitch / 2;
    char line[64];
    std::snprintf(line, sizeof line, "tap %.2f %.2f\n", x, y);
    return line;
}

}  // namespace hexstars::test
