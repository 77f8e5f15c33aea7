/*
 * Tests the table of finished runs against real SQLite files in a scratch folder. Runs go in
 * through `add` or raw SQL and come back through `best` on an open table or the static `readBest`
 * on a folder. `add` hands a run over without its being in the file yet, so tests that query an
 * open table call `waitUntilWritten` first, while those using `readBest` close the table
 * beforehand. The command tests check the printed forms and the exit codes: 0 for success, 1 for
 * runs that cannot be read, 2 for wrong arguments.
 */
#include "desktop/store/RunTable.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <fstream>
#include <sstream>

#include "desktop/cli/ScoresCommand.h"
#include "desktop/store/SqliteHostStore.h"

namespace hexstars {
namespace {

namespace fs = std::filesystem;

// gtest makes a new fixture object for every TEST_F, so no test sees another's files.
class RunTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/hexstars-runs-XXXXXX";
        // A fatal failure here makes gtest skip the test body, so no test runs with an empty
        // `dir_`.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    // Runs after the test body has returned, so tables and stores held in its local variables are
    // closed before their folder goes.
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// One string shows values, order and count in a single comparison: runs {900, 2} and {300, 1} give
// "900@2 300@1 ", with a space after the last one too. The finish time is left out, so a test that
// cares about it checks it separately.
std::string scoresOf(const std::vector<RunTable::Run>& runs) {
    std::string text;
    for (const RunTable::Run& run : runs) text += std::to_string(run.score) + "@" + std::to_string(run.level) + " ";
    return text;
}

TEST_F(RunTableTest, KeepsRunsBestFirstWithTiesToTheEarlierRun) {
    std::unique_ptr<RunTable> table = RunTable::open(dir_);
    ASSERT_TRUE(table);
    // Two runs score 300; their levels, 1 and 3, tell them apart in the result. The one with level
    // 1 is earlier both by finish time and by order of adding. A score of 0 still counts as a run.
    const RunTable::Run runs[] = {{300, 1, "2026-01-01T10:00:00Z"}, {900, 2, "2026-01-02T10:00:00Z"},
                                  {300, 3, "2026-01-03T10:00:00Z"}, {0, 1, "2026-01-04T10:00:00Z"}};
    for (const RunTable::Run& run : runs) table->add(run);
    ASSERT_TRUE(table->waitUntilWritten(std::chrono::seconds(20)));
    EXPECT_EQ(scoresOf(table->best(10)), "900@2 300@1 300@3 0@1 ");
    EXPECT_EQ(scoresOf(table->best(2)), "900@2 300@1 ");
    EXPECT_EQ(table->best(1).front().finished, "2026-01-02T10:00:00Z");
}

TEST_F(RunTableTest, LivesBesideTheHostStoreWithoutChangingIt) {
    // The store and the table are open on the same folder at once, and their writes are
    // interleaved below.
    std::unique_ptr<SqliteHostStore> store = SqliteHostStore::open(dir_).take();
    ASSERT_TRUE(store);
    store->saveInt("maxScore", 1200);
    std::unique_ptr<RunTable> table = RunTable::open(dir_);
    ASSERT_TRUE(table);
    table->add(1200, 2);
    store->saveBool("haveMap", true);

    // The two entries are maxScore and haveMap; a run stored as a key would make a third.
    ASSERT_EQ(store->entries().size(), 2u) << "the runs are no keys of the host store";
    // Both are closed before reopening, so the values checked next come from the disk and not from
    // an object still in memory.
    store.reset();
    table.reset();
    std::unique_ptr<SqliteHostStore> reopened = SqliteHostStore::open(dir_).take();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->getInt("maxScore", 0), 1200);
    EXPECT_TRUE(reopened->getBool("haveMap", false));
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir_)) files.push_back(entry.path().filename());
    for (const fs::path& file : files) EXPECT_EQ(file.string().find("damaged"), std::string::npos) << file;
    const StoreResult<std::vector<RunTable::Run>> kept = RunTable::readBest(dir_, 10);
    ASSERT_TRUE(kept) << kept.error().cause;
    EXPECT_EQ(scoresOf(*kept), "1200@2 ");
}

TEST_F(RunTableTest, ARunHandedOverWhileAnotherProcessHoldsTheLockIsWrittenOnceTheLockGoes) {
    std::unique_ptr<RunTable> table = RunTable::open(dir_);
    ASSERT_TRUE(table);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / SqliteHostStore::kFileName).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write, so this
    // connection blocks other writers without changing a row.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    table->add(700, 2);
    // This wait is meant to run out, hence the short limit; the 20 seconds elsewhere are an upper
    // bound for a wait that should succeed.
    EXPECT_FALSE(table->waitUntilWritten(std::chrono::milliseconds(300))) << "written through another's lock";
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The run is not added a second time: the table has to keep it while locked out and write it
    // by itself.
    ASSERT_TRUE(table->waitUntilWritten(std::chrono::seconds(20)));
    EXPECT_EQ(scoresOf(table->best(10)), "700@2 ");
}

TEST_F(RunTableTest, ClosingWritesWhatIsStillWaiting) {
    {
        // Nothing waits for the writes here; leaving the block destroys the table, and that alone
        // must bring all twelve runs, 10 to 120, into the file.
        std::unique_ptr<RunTable> table = RunTable::open(dir_);
        ASSERT_TRUE(table);
        for (int i = 1; i <= 12; ++i) table->add(i * 10, 1);
    }
    const StoreResult<std::vector<RunTable::Run>> kept = RunTable::readBest(dir_, kScoresShown);
    ASSERT_TRUE(kept) << kept.error().cause;
    EXPECT_EQ(scoresOf(*kept), "120@1 110@1 100@1 90@1 80@1 70@1 60@1 50@1 40@1 30@1 ") << "the ten best of twelve";
}

// Goes through three states of the folder: no file, a database without a runs table, and a file
// that is no database. The first two are successes with no runs, the third is an error.
TEST_F(RunTableTest, ReadingWritesNothingAndAnUnreadableFileIsReported) {
    StoreResult<std::vector<RunTable::Run>> none = RunTable::readBest(dir_, 10);
    ASSERT_TRUE(none) << none.error().cause;
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(fs::exists(dir_ / SqliteHostStore::kFileName)) << "reading made no file";

    std::unique_ptr<SqliteHostStore> store = SqliteHostStore::open(dir_).take();
    store.reset();
    none = RunTable::readBest(dir_, 10);
    ASSERT_TRUE(none) << "a store without a runs table has no runs: " << none.error().cause;
    EXPECT_TRUE(none->empty());

    fs::remove_all(dir_ / SqliteHostStore::kFileName);
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(dir_ / SqliteHostStore::kFileName) << "not a database at all, just some text that is long enough";
    const StoreResult<std::vector<RunTable::Run>> unreadable = RunTable::readBest(dir_, 10);
    ASSERT_FALSE(unreadable);
    EXPECT_FALSE(unreadable.error().cause.empty());
}

TEST(ScoresCommand, PrintsATableOrJson) {
    const std::vector<RunTable::Run> runs = {{1500, 2, "2026-12-24T11:00:00Z"}, {80, 1, "2026-12-23T09:30:00Z"}};
    // Columns are right-aligned under their headings and two spaces apart: 1500 gets one space of
    // padding in the five-character score column, 80 gets three.
    EXPECT_EQ(scoresTable(runs),
              "rank  score  level  finished\n"
              "   1   1500      2  2026-12-24T11:00:00Z\n"
              "   2     80      1  2026-12-23T09:30:00Z\n");
    EXPECT_EQ(scoresJson(runs),
              "[{\"rank\":1,\"score\":1500,\"level\":2,\"finished\":\"2026-12-24T11:00:00Z\"},"
              "{\"rank\":2,\"score\":80,\"level\":1,\"finished\":\"2026-12-23T09:30:00Z\"}]");
    // Without runs the table becomes a sentence for people, while the JSON stays a valid, empty
    // array.
    EXPECT_EQ(scoresTable({}), "no finished runs yet\n");
    EXPECT_EQ(scoresJson({}), "[]");
}

TEST(ScoresCommand, RefusesOtherWords) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runScoresCommand({"--xml"}, "/nonexistent-hexstars-folder", out, err), 2);
    EXPECT_NE(err.str().find("usage"), std::string::npos) << err.str();
    // `--json` is accepted alone, so here the extra word is what causes the refusal.
    EXPECT_EQ(runScoresCommand({"--json", "x"}, "/nonexistent-hexstars-folder", out, err), 2);
    EXPECT_TRUE(out.str().empty());
}


// Rows written by something other than the player: the table keeps whatever was stored.
void insertRows(const fs::path& file, const std::vector<std::string>& values) {
    sqlite3* db = nullptr;
    // ASSERT macros return from the current function, which must therefore return void; a failure
    // here leaves this helper, not the calling test.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    for (const std::string& row : values) {
        // Each row is pasted into the statement as it is, so it must hold four SQL literals in the
        // order id, score, level, finished.
        const std::string sql = "INSERT INTO runs (id, score, level, finished) VALUES (" + row + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << row;
    }
    sqlite3_close(db);
}

TEST_F(RunTableTest, RowsThatAreNoRunsAreLeftOutAndNamedOnceAndWideScoresKeepTheirValue) {
    // The temporary table creates the runs table in the file and is closed again at the end of the
    // statement, before other rows go in.
    ASSERT_TRUE(RunTable::open(dir_));
    // An ordinary SQLite column takes values of other types than its declared one, so text, real
    // and blob values can end up here. Row 1 has the largest 32-bit score and row 4 one beyond it;
    // both must come back unchanged. A negative score, as in row 7, still counts as a run.
    insertRows(dir_ / "host.sqlite", {"1, 2147483647, 1, '2026-01-01T10:00:00Z'", "2, 'a lot', 2, '2026-01-02T10:00:00Z'",
                                      "3, 1.5e300, 3, '2026-01-03T10:00:00Z'", "4, 5000000000, 4, '2026-01-04T10:00:00Z'",
                                      "5, 700, x'00', '2026-01-05T10:00:00Z'", "6, 800, 2, x'3137'",
                                      "7, -5, 1, '2026-01-07T10:00:00Z'"});
    std::vector<std::string> skipped;
    const StoreResult<std::vector<RunTable::Run>> kept = RunTable::readBest(dir_, 10, &skipped);
    ASSERT_TRUE(kept) << kept.error().cause;
    EXPECT_EQ(scoresOf(*kept), "5000000000@4 2147483647@1 -5@1 ");
    ASSERT_EQ(skipped.size(), 4u);
    // Each expected text ends at the column that disqualifies its row: the score in rows 2 and 3,
    // the level in row 5, the finish time in row 6.
    const char* ids[] = {"row 2 is not a run (score text", "row 3 is not a run (score real", "row 5 is not a run (score integer, level blob",
                         "row 6 is not a run (score integer, level integer, finished blob"};
    for (std::size_t i = 0; i < skipped.size(); ++i) EXPECT_NE(skipped[i].find(ids[i]), std::string::npos) << skipped[i];

    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runScoresCommand({}, dir_, out, err), 0) << err.str();
    // The ten-digit score runs past the five-character column, yet keeps two spaces before it and
    // pushes the level to the right.
    EXPECT_NE(out.str().find("   1  5000000000      4  2026-01-04T10:00:00Z\n"), std::string::npos) << out.str();
    // Taken before the JSON call below, which writes to the same `err`.
    const std::string errText = err.str();
    EXPECT_EQ(std::count(errText.begin(), errText.end(), '\n'), 4) << "one line per row that is no run: " << errText;
    std::ostringstream json;
    ASSERT_EQ(runScoresCommand({"--json"}, dir_, json, err), 0);
    EXPECT_NE(json.str().find("\"score\":5000000000"), std::string::npos) << json.str();
}

struct UnreadableFolder {
    const char* name;
    // The data folder to read, made from a scratch folder.
    fs::path (*make)(const fs::path& scratch);
    // Text that must occur somewhere in the reported cause.
    const char* cause;
};

TEST_F(RunTableTest, AFolderThatCannotBeReadIsAFailureAndNotAnEmptyTable) {
    const UnreadableFolder cases[] = {
        {"a file", [](const fs::path& scratch) {
             std::ofstream(scratch / "file") << "x";
             return scratch / "file";
         },
         "is not a folder"},
        {"a name too long", [](const fs::path& scratch) { return scratch / std::string(5000, 'n'); }, "File name too long"},
    };
    for (const UnreadableFolder& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = c.make(dir_);
        const StoreResult<std::vector<RunTable::Run>> runs = RunTable::readBest(data, 10);
        ASSERT_FALSE(runs);
        EXPECT_NE(runs.error().cause.find(c.cause), std::string::npos) << runs.error().cause;
        std::ostringstream out;
        std::ostringstream err;
        // Exit code 1 with nothing on the normal output keeps a failed read distinct from "no
        // finished runs yet", which goes with an empty table.
        EXPECT_EQ(runScoresCommand({}, data, out, err), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("hexstars: the finished runs cannot be read: "), std::string::npos) << err.str();
    }
    // A folder without execute permission, read by someone other than root (who may read anything).
    const fs::path locked = dir_ / "locked";
    fs::create_directories(locked);
    // The database has to exist before the folder is locked, or a read could find no file and
    // rightly report no runs.
    ASSERT_TRUE(RunTable::open(locked));
    fs::permissions(locked, fs::perms(0600));
    // Giving up root cannot be undone within a process, so a child does it and reports through its
    // exit code: 0 refused as expected, 1 not refused, 2 could not change user.
    const pid_t child = fork();
    if (child == 0) {
        // The group changes first, because after setuid the process no longer has the right to
        // change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        const StoreResult<std::vector<RunTable::Run>> runs = RunTable::readBest(locked, 10);
        const std::string problem = runs ? "" : runs.error().cause;
        const bool refused = !runs && problem.find("Permission denied") != std::string::npos;
        // _exit ends the child at once, without running the parent's remaining test code, its
        // destructors or TearDown on the shared folder.
        _exit(refused ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // Restored before the check, so that TearDown can enter the folder and delete it.
    fs::permissions(locked, fs::perms(0700));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << " (1: not refused as denied)";
}

TEST_F(RunTableTest, ARunThatCannotBeWrittenIsKeptTriedAgainAndNamedAtClose) {
    std::unique_ptr<RunTable> table = RunTable::open(dir_);
    ASSERT_TRUE(table);
    table->add({120, 1, "2026-01-01T10:00:00Z"});
    // The first run must be in the file before that file is deleted; the end of the test then
    // shows that it was written again.
    ASSERT_TRUE(table->waitUntilWritten(std::chrono::seconds(20)));
    // The file goes and a folder takes its name: the table follows the path and cannot write.
    for (const char* name : {"host.sqlite", "host.sqlite-wal", "host.sqlite-shm"}) fs::remove(dir_ / name);
    fs::create_directory(dir_ / "host.sqlite");
    table->add({300, 2, "2026-01-02T10:00:00Z"});
    // True although the run reached no file: after a failed try it counts as dealt with and is
    // named in the problems, unlike a run waiting for a lock.
    ASSERT_TRUE(table->waitUntilWritten(std::chrono::seconds(20)));
    const std::vector<std::string> problems = table->takeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot keep the run (score 300, level 2"), std::string::npos) << problems[0];
    // The folder goes before the close: its last try writes into the file then made at the path.
    fs::remove(dir_ / "host.sqlite");
    const StoreClosing closing = table->close();
    // The earlier failure stays on record even though the closing itself leaves nothing unsaved.
    EXPECT_TRUE(closing.failedOnTheWay);
    const std::optional<std::string> unsaved = closing.unsaved ? std::optional(closing.unsaved->cause) : std::nullopt;
    ASSERT_FALSE(unsaved) << *unsaved;
    const StoreResult<std::vector<RunTable::Run>> kept = RunTable::readBest(dir_, 10);
    ASSERT_TRUE(kept) << kept.error().cause;
    EXPECT_EQ(scoresOf(*kept), "300@2 120@1 ") << "the file now at the path has every run of this table";
}

}  // namespace
}  // namespace hexstars
