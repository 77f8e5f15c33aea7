/*
 * Finds a strong line of pops for one board and prints it beside the greedy line. The words are
 * parsed into a request, which yields a puzzle from exactly one source: a seed, the saved game or
 * a board typed in. The beam's memory need is then compared with what the machine has free, before
 * the search starts. The search and the greedy line both run on the same map, and a report that
 * refers to their results is written as a table or as JSON. Scores inside the lines count from
 * zero, so the writers add the puzzle's start score.
 */
#include "desktop/cli/SolveCommand.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "Classes/game/BoardSolver.h"
#include "Classes/game/LevelTarget.h"
#include "desktop/cli/StoreCommand.h"
#include "desktop/store/SqliteHostStore.h"
#include "engine/base/Random.h"
#include "hosts/common/JsonWriter.h"

namespace hexstars {

namespace {

constexpr const char* kUsage =
    "usage: hexstars [--data-dir DIR] solve [--seed N [--level L] | --saved | --board 10x11 v,v,... [--level L]] "
    "[--beam W] [--threads T] [--json]";
constexpr int kHighestColour = 5;
constexpr int kMaxThreads = 1024;
// The random source keeps 32 bits of its seed, as the player's --seed does.
constexpr long kMinSeed = -2147483647L - 1;
constexpr long kMaxSeed = 2147483647L;

// The whole text must be the number: an empty word, "12x", "+5" or a leading space is refused,
// since from_chars takes no plus sign and skips no blanks. A value too large for long comes back
// as an error code, and the limits are checked after that.
std::optional<long> parseLong(const std::string& text, long low, long high) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// The board to solve and what the game knows about it.
struct Puzzle {
    board::ColourMap map{};
    std::string source;  // "seed", "saved" or "board"
    long seed = 0;
    int level = 1;       // as shown, from 1
    int startScore = 0;  // the score before the line's first pop
};

// The optionals tell an option that was left out from one given with its default value. This lets
// the parser count the board sources and refuse --level with --saved.
struct Request {
    std::optional<long> seed;
    std::optional<int> level;
    bool saved = false;
    std::optional<SqliteHostStore::Entry> board;
    int width = board::kDefaultBeamWidth;
    // 0 stands for no --threads; the command then picks the count from the machine.
    int threads = 0;
    bool json = false;
};

// Reads the words into a request; the problem when they are not one.
std::optional<Request> parseRequest(const std::vector<std::string>& args, std::string& problem) {
    Request request;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Only option words reach this test, because the branches below step over their values. So
        // "--level 5 --beam 5" is fine, while a second --level is refused even with another value.
        if (!seen.insert(word).second) {
            problem = word + " is given twice";
            return std::nullopt;
        }
        const bool valued = word == "--seed" || word == "--level" || word == "--beam" || word == "--threads";
        // This must come before the branches, whose args[++i] would otherwise read past the end.
        if (valued && i + 1 >= args.size()) {
            problem = word + " needs a value";
            return std::nullopt;
        }
        if (word == "--saved") {
            request.saved = true;
        } else if (word == "--json") {
            request.json = true;
        } else if (word == "--seed") {
            // A failed parse leaves the seed empty and fills the problem, which the check at the
            // end of the loop body turns into a refusal.
            request.seed = parseLong(args[++i], kMinSeed, kMaxSeed);
            if (!request.seed) problem = "--seed takes a whole number from -2147483648 to 2147483647";
        } else if (word == "--level") {
            // The upper limit is the largest 32-bit int, so the cast below loses nothing.
            const std::optional<long> level = parseLong(args[++i], 1, kMaxSeed);
            if (level) request.level = static_cast<int>(*level);
            else problem = "--level takes the level as shown, a whole number from 1";
        } else if (word == "--beam") {
            const std::optional<long> width = parseLong(args[++i], 1, board::kMaxBeamWidth);
            if (width) request.width = static_cast<int>(*width);
            else problem = "--beam takes a width from 1 to " + std::to_string(board::kMaxBeamWidth);
        } else if (word == "--threads") {
            const std::optional<long> threads = parseLong(args[++i], 1, kMaxThreads);
            if (threads) request.threads = static_cast<int>(*threads);
            else problem = "--threads takes a count from 1 to " + std::to_string(kMaxThreads);
        } else if (word == "--board") {
            // Both words after --board must exist. With three words in all and --board first, i +
            // 2 is 2 and the test passes.
            if (i + 2 >= args.size()) {
                problem = "--board takes 10x11 and the 110 colour codes, v,v,...";
                return std::nullopt;
            }
            // The shape and the values are read by the same parser as the store's set command, so
            // a board takes the same form in both.
            request.board = parseIntsValue(args[i + 1], args[i + 2], problem);
            i += 2;
        } else {
            problem = "unknown word '" + word + "'";
        }
        // The one exit for a bad option: a branch reports failure by filling the problem, which
        // therefore must be empty when parsing starts.
        if (!problem.empty()) return std::nullopt;
    }
    // None gives 0 and "--seed 7 --saved" gives 2; both are refused, so the command can pick its
    // source without a rule of precedence.
    const int sources = (request.seed ? 1 : 0) + (request.saved ? 1 : 0) + (request.board ? 1 : 0);
    if (sources != 1) {
        problem = "give one board: --seed N, --saved or --board 10x11 v,v,...";
        return std::nullopt;
    }
    if (request.saved && request.level) {
        problem = "--level does not go with --saved: the saved game has its own level";
        return std::nullopt;
    }
    return request;
}

// The first cell (row by row) whose code is no colour code, or -1.
int firstBadCell(const std::vector<int>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] < 0 || cells[i] > kHighestColour) return static_cast<int>(i);
    }
    return -1;
}

void fillMap(const std::vector<int>& cells, board::ColourMap& map) {
    // Cells run row by row: with 11 columns, index 23 lands in row 2, column 1. The vector must
    // hold at least kCells values, which both callers make sure of first.
    for (int i = 0; i < board::kCells; ++i) map[i / board::kCols][i % board::kCols] = cells[static_cast<std::size_t>(i)];
}

std::optional<Puzzle> givenBoard(const SqliteHostStore::Entry& entry, std::string& problem) {
    // The parser has already matched the number of values to the shape, so comparing the shape
    // also settles that the map can be filled.
    if (entry.rows != board::kRows || entry.columns != board::kCols) {
        problem = "--board takes a board of 10x11, not " + std::to_string(entry.rows) + "x" + std::to_string(entry.columns);
        return std::nullopt;
    }
    // The cell number in the message is the zero-based index into the typed list, not a row and
    // column.
    if (const int bad = firstBadCell(entry.ints); bad >= 0) {
        problem = "--board has code " + std::to_string(entry.ints[static_cast<std::size_t>(bad)]) + " in cell " +
                  std::to_string(bad) + ": codes are 0 (empty) to 5";
        return std::nullopt;
    }
    Puzzle puzzle;
    puzzle.source = "board";
    fillMap(entry.ints, puzzle.map);
    return puzzle;
}

// The saved game, read as the game's continue reads it; none (and why) when there is none.
std::optional<Puzzle> savedGame(const std::filesystem::path& dataDir, std::string& problem) {
    std::error_code error;
    // With the error code, exists does not throw for a file system error. It returns false, so a
    // folder that cannot be examined is also reported as having no saved game.
    if (!std::filesystem::exists(dataDir / SqliteHostStore::kFileName, error)) {
        problem = "no saved game in " + dataDir.string();
        return std::nullopt;
    }
    StoreResult<std::unique_ptr<SqliteHostStore>> opened = SqliteHostStore::open(dataDir);
    if (!opened) {
        problem = opened.error().cause;
        return std::nullopt;
    }
    const std::unique_ptr<SqliteHostStore> store = opened.take();
    // A store can exist without a game in it, so the flag decides, and a missing flag counts as
    // false.
    if (!store->getBool("haveMap", false)) {
        problem = "no saved game in " + dataDir.string();
        return std::nullopt;
    }
    const std::optional<std::vector<int>> cells = store->getIntArr("currMap", board::kRows, board::kCols);
    // The size is tested as well because fillMap reads kCells values without a bound of its own.
    if (!cells || cells->size() != static_cast<std::size_t>(board::kCells)) {
        problem = "the saved game has no board of 10x11";
        return std::nullopt;
    }
    if (const int bad = firstBadCell(*cells); bad >= 0) {
        problem = "the saved board has code " + std::to_string((*cells)[static_cast<std::size_t>(bad)]) + " in cell " +
                  std::to_string(bad);
        return std::nullopt;
    }
    Puzzle puzzle;
    puzzle.source = "saved";
    fillMap(*cells, puzzle.map);
    // As the game resumes: a level below 0 plays as the first, a score below 0 as 0.
    puzzle.level = std::max(store->getInt("guanKa", 0), 0) + 1;
    puzzle.startScore = std::max(store->getInt("score", 0), 0);
    return puzzle;
}

Puzzle dealtBoard(long seed) {
    Puzzle puzzle;
    puzzle.source = "seed";
    puzzle.seed = seed;
    // A fresh source, seeded as the shared one is with --seed, so N always deals one board.
    engine::PrivateRandom source(seed);
    // The lambda holds the source by reference, so each draw moves the same sequence on. A copy of
    // the source inside it would be a separate sequence.
    board::dealBoard(puzzle.map, [&source] { return source.next(); });
    return puzzle;
}

// Counts in decimal megabytes and rounds to a whole number: 1500000000 bytes give "1500 MB".
std::string megabytes(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

// The first three members are references, so the puzzle, the solution and the greedy line must
// outlive the report. In the command they are locals that last until it returns.
struct Report {
    const Puzzle& puzzle;
    const board::Line& best;
    const board::Line& greedy;
    int width = 0;
    int threads = 0;
    long long expanded = 0;
    double seconds = 0;
};

void writeTable(const Report& report, std::ostream& out) {
    const Puzzle& puzzle = report.puzzle;
    // levelTarget counts levels from 0 while the puzzle holds the level as shown, hence the minus
    // one.
    const int target = levelTarget(puzzle.level - 1);
    char line[160];
    if (puzzle.source == "seed") {
        std::snprintf(line, sizeof line, "board   seed %ld, level %d (target %d)\n", puzzle.seed, puzzle.level, target);
    } else if (puzzle.source == "saved") {
        std::snprintf(line, sizeof line, "board   the saved game, level %d (target %d), score %d\n", puzzle.level, target,
                      puzzle.startScore);
    } else {
        std::snprintf(line, sizeof line, "board   given, level %d (target %d)\n", puzzle.level, target);
    }
    out << line;
    std::snprintf(line, sizeof line, "search  beam %d, %d threads: %lld states in %.2f s\n", report.width, report.threads,
                  report.expanded, report.seconds);
    out << line;
    out << "  pop  row  col  stars  points  score\n";
    for (std::size_t i = 0; i < report.best.pops.size(); ++i) {
        const board::Pop& pop = report.best.pops[i];
        // pop.total is the running sum within the line. Adding the start score gives the score the
        // player would see after this pop.
        std::snprintf(line, sizeof line, "%5d  %3d  %3d  %5d  %6d  %5d\n", static_cast<int>(i + 1), pop.cell.row,
                      pop.cell.col, pop.stars, pop.points, puzzle.startScore + pop.total);
        out << line;
    }
    // The target is compared with the start score included: a saved game at 500 whose line brings
    // 1800 ends at 2300.
    const int final = puzzle.startScore + report.best.score;
    std::snprintf(line, sizeof line, "end     %d stars left, bonus %d\n", report.best.starsLeft, report.best.bonus);
    out << line;
    std::snprintf(line, sizeof line, "score   %d (%s the target)\n", final, final >= target ? "reaches" : "misses");
    out << line;
    const int greedyFinal = puzzle.startScore + report.greedy.score;
    // The gain is relative to the greedy result: 2300 against 2000 gives +15.0 %. A greedy result
    // of 0 would divide by zero, so it shows 0.0.
    const double gain = greedyFinal > 0 ? 100.0 * (final - greedyFinal) / greedyFinal : 0.0;
    std::snprintf(line, sizeof line, "greedy  %d in %d pops (the best line: %+.1f %%)\n", greedyFinal,
                  static_cast<int>(report.greedy.pops.size()), gain);
    out << line;
}

// Uses the same start score offset and the same zero-based call for the target as the table, so
// the two outputs agree. A change to either sum belongs in both writers.
void writeJson(const Report& report, std::ostream& out) {
    const Puzzle& puzzle = report.puzzle;
    hosts::JsonWriter json;
    json.beginObject();
    json.key("board").beginObject().key("source").value(puzzle.source);
    // The seed is written for a dealt board alone; for the other sources the field would hold a
    // meaningless 0.
    if (puzzle.source == "seed") json.key("seed").value(puzzle.seed);
    json.key("level").value(puzzle.level).key("target").value(levelTarget(puzzle.level - 1));
    json.key("startScore").value(puzzle.startScore);
    json.key("map").beginArray();
    // The map becomes an array of rows, so a reader gets the board's shape without being told its
    // width.
    for (const auto& row : puzzle.map) {
        json.beginArray();
        for (const int colour : row) json.value(colour);
        json.endArray();
    }
    json.endArray().endObject();
    json.key("beam").value(report.width).key("threads").value(report.threads);
    json.key("expanded").value(static_cast<long>(report.expanded)).key("seconds").value(report.seconds, 3);
    json.key("pops").beginArray();
    for (const board::Pop& pop : report.best.pops) {
        json.beginObject().key("row").value(pop.cell.row).key("col").value(pop.cell.col);
        json.key("stars").value(pop.stars).key("points").value(pop.points);
        json.key("score").value(puzzle.startScore + pop.total).endObject();
    }
    json.endArray();
    json.key("starsLeft").value(report.best.starsLeft).key("bonus").value(report.best.bonus);
    json.key("score").value(puzzle.startScore + report.best.score);
    json.key("greedy").beginObject().key("pops").value(static_cast<int>(report.greedy.pops.size()));
    json.key("score").value(puzzle.startScore + report.greedy.score).endObject();
    json.endObject();
    out << json.text() << "\n";
}

}  // namespace

std::size_t availableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string name;
    std::size_t kilobytes = 0;
    std::string unit;
    // Reads the file as triples of name, number and unit, and stops at the first that does not
    // fit. MemAvailable stands near the top, before the lines that have no unit. Its kB are units
    // of 1024 bytes.
    while (meminfo >> name >> kilobytes >> unit) {
        if (name == "MemAvailable:") return kilobytes * 1024;
    }
    // Where that entry cannot be read, free physical pages are counted instead. sysconf gives -1
    // for a value it does not know, which ends as 0 here.
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize) : 0;
}

int runSolveCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err) {
    std::string problem;
    const std::optional<Request> request = parseRequest(args, problem);
    if (!request) {
        err << "hexstars: solve: " << problem << "\n" << kUsage << "\n";
        return 2;
    }
    std::optional<Puzzle> puzzle;
    if (request->seed) {
        puzzle = dealtBoard(*request->seed);
    } else if (request->board) {
        // A bad board comes from the command line, so it gets the usage text and status 2. A saved
        // game that cannot be read is no mistake in the words, so it gets status 1 without the
        // usage.
        puzzle = givenBoard(*request->board, problem);
        if (!puzzle) {
            err << "hexstars: solve: " << problem << "\n" << kUsage << "\n";
            return 2;
        }
    } else {
        puzzle = savedGame(dataDir, problem);
        if (!puzzle) {
            err << "hexstars: solve: " << problem << "\n";
            return 1;
        }
    }
    // The parser refuses --level with --saved, so this replaces nothing but the default level of a
    // dealt or typed board.
    if (request->level) puzzle->level = *request->level;

    const std::size_t needed = board::solverBytes(request->width);
    const std::size_t available = availableMemory();
    // An unknown amount of memory, 0, skips the check and lets the search run.
    if (available > 0 && needed > available) {
        err << "hexstars: solve: a beam of " << request->width << " needs up to " << megabytes(needed) << ", and only "
            << megabytes(available) << " of memory is free: give a narrower --beam\n";
        return 2;
    }
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is asked
    // for.
    const int threads = request->threads > 0 ? request->threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

    const auto start = std::chrono::steady_clock::now();
    const board::Solution solution = board::solve(puzzle->map, {request->width, threads});
    // The time is taken before the greedy line is computed, so the figure covers the beam search
    // alone. A steady clock keeps it right when the system time is changed.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const board::Line greedy = board::greedyLine(puzzle->map);
    const Report report{*puzzle, solution.line, greedy, request->width, threads, solution.expanded, seconds};
    if (request->json) {
        writeJson(report, out);
    } else {
        writeTable(report, out);
    }
    return 0;
}

}  // namespace hexstars
