/*
 * Checks the table of finished runs against real SQLite files in a throwaway folder, and the text
 * and JSON printed from such runs. An open table writes the runs it is given later, so a test
 * waits with waitUntilWritten, or destroys the table, before it expects to read them back. Results
 * come either from the open table or from readBest, which needs just the folder. The runs share a
 * database file with the host store, so some tests work on that store too.
 */
#include "desktop/store/RunTable.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>

#include <fstream>
#include <sstream>

#include "desktop/cli/ScoresCommand.h"
#include "desktop/store/SqliteHostStore.h"

namespace hexstars {
namespace {

namespace fs = std::filesystem;

class RunTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/hexstars-runs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// Renders runs in their given order as score@level, each followed by a space, so one string
// comparison checks order, count and contents: 900 on level 2 gives "900@2 ".
std::string scoresOf(const std::vector<RunTable::Run>& runs) {
    std::string text;
    for (const RunTable::Run& run : runs) text += std::to_string(run.score) + "@" + std::to_string(run.level) + " ";
    return text;
}

TEST_F(RunTableTest, KeepsRunsBestFirstWithTiesToTheEarlierRun) {
    std::unique_ptr<RunTable> table = RunTable::open(dir_);
    ASSERT_TRUE(table);
    // The two runs of 300 differ in level, which makes the tie visible: the one on level 1
    // finished first and has to come before the one on level 3.
    const RunTable::Run runs[] = {{300, 1, "2026-01-01T10:00:00Z"}, {900, 2, "2026-01-02T10:00:00Z"},
                                  {300, 3, "2026-01-03T10:00:00Z"}, {0, 1, "2026-01-04T10:00:00Z"}};
    for (const RunTable::Run& run : runs) table->add(run);
    ASSERT_TRUE(table->waitUntilWritten(std::chrono::seconds(20)));
    EXPECT_EQ(scoresOf(table->best(10)), "900@2 300@1 300@3 0@1 ");
    EXPECT_EQ(scoresOf(table->best(2)), "900@2 300@1 ");
    EXPECT_EQ(table->best(1).front().finished, "2026-01-02T10:00:00Z");
}

TEST_F(RunTableTest, LivesBesideTheHostStoreWithoutChangingIt) {
    std::unique_ptr<SqliteHostStore> store = SqliteHostStore::open(dir_);
    ASSERT_TRUE(store);
    store->saveInt("maxScore", 1200);
    std::unique_ptr<RunTable> table = RunTable::open(dir_);
    ASSERT_TRUE(table);
    table->add(1200, 2);
    store->saveBool("haveMap", true);

    ASSERT_EQ(store->entries().size(), 2u) << "the runs are no keys of the host store";
    // Both are closed first, so the checks below read what reached the file and not what an open
    // object still holds.
    store.reset();
    table.reset();
    std::unique_ptr<SqliteHostStore> reopened = SqliteHostStore::open(dir_);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->getInt("maxScore", 0), 1200);
    EXPECT_TRUE(reopened->getBool("haveMap", false));
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir_)) files.push_back(entry.path().filename());
    for (const fs::path& file : files) EXPECT_EQ(file.string().find("damaged"), std::string::npos) << file;

    std::string problem;
    const std::optional<std::vector<RunTable::Run>> kept = RunTable::readBest(dir_, 10, problem);
    ASSERT_TRUE(kept) << problem;
    EXPECT_EQ(scoresOf(*kept), "1200@2 ");
}

TEST_F(RunTableTest, ARunHandedOverWhileAnotherProcessHoldsTheLockIsWrittenOnceTheLockGoes) {
    std::unique_ptr<RunTable> table = RunTable::open(dir_);
    ASSERT_TRUE(table);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / SqliteHostStore::kFileName).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without needing a write, and holds it
    // until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    table->add(700, 2);
    // Running out of time here means the run is still waiting, not lost: the second wait, after
    // the commit, succeeds for the same run.
    EXPECT_FALSE(table->waitUntilWritten(std::chrono::milliseconds(300))) << "written through another's lock";
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_TRUE(table->waitUntilWritten(std::chrono::seconds(20)));
    EXPECT_EQ(scoresOf(table->best(10)), "700@2 ");
}

// The inner scope destroys the table with no wait before it, so closing has to write the queue.
// Scores go from 10 to 120, and the ten best leave out 10 and 20.
TEST_F(RunTableTest, ClosingWritesWhatIsStillWaiting) {
    {
        std::unique_ptr<RunTable> table = RunTable::open(dir_);
        ASSERT_TRUE(table);
        for (int i = 1; i <= 12; ++i) table->add(i * 10, 1);
    }
    std::string problem;
    const std::optional<std::vector<RunTable::Run>> kept = RunTable::readBest(dir_, kScoresShown, problem);
    ASSERT_TRUE(kept) << problem;
    EXPECT_EQ(scoresOf(*kept), "120@1 110@1 100@1 90@1 80@1 70@1 60@1 50@1 40@1 30@1 ") << "the ten best of twelve";
}

// Takes the folder through three states: no file and a store without runs both give an empty list,
// while a file that is no database gives no list and a problem text.
TEST_F(RunTableTest, ReadingWritesNothingAndAnUnreadableFileIsReported) {
    std::string problem;
    std::optional<std::vector<RunTable::Run>> none = RunTable::readBest(dir_, 10, problem);
    ASSERT_TRUE(none) << problem;
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(fs::exists(dir_ / SqliteHostStore::kFileName)) << "reading made no file";

    std::unique_ptr<SqliteHostStore> store = SqliteHostStore::open(dir_);
    store.reset();
    none = RunTable::readBest(dir_, 10, problem);
    ASSERT_TRUE(none) << "a store without a runs table has no runs: " << problem;
    EXPECT_TRUE(none->empty());

    fs::remove_all(dir_ / SqliteHostStore::kFileName);
    std::ofstream(dir_ / SqliteHostStore::kFileName) << "not a database at all, just some text that is long enough";
    EXPECT_FALSE(RunTable::readBest(dir_, 10, problem));
    EXPECT_FALSE(problem.empty());
}

TEST(ScoresCommand, PrintsATableOrJson) {
    const std::vector<RunTable::Run> runs = {{1500, 2, "2026-12-24T11:00:00Z"}, {80, 1, "2026-12-23T09:30:00Z"}};
    EXPECT_EQ(scoresTable(runs),
              "rank  score  level  finished\n"
              "   1   1500      2  2026-12-24T11:00:00Z\n"
              "   2     80      1  2026-12-23T09:30:00Z\n");
    EXPECT_EQ(scoresJson(runs),
              "[{\"rank\":1,\"score\":1500,\"level\":2,\"finished\":\"2026-12-24T11:00:00Z\"},"
              "{\"rank\":2,\"score\":80,\"level\":1,\"finished\":\"2026-12-23T09:30:00Z\"}]");
    EXPECT_EQ(scoresTable({}), "no finished runs yet\n");
    EXPECT_EQ(scoresJson({}), "[]");
}

// An unknown word and a surplus word after a valid one both return 2 and leave the normal output
// empty.
TEST(ScoresCommand, RefusesOtherWords) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runScoresCommand({"--xml"}, "/nonexistent-hexstars-folder", out, err), 2);
    EXPECT_NE(err.str().find("usage"), std::string::npos) << err.str();
    EXPECT_EQ(runScoresCommand({"--json", "x"}, "/nonexistent-hexstars-folder", out, err), 2);
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace hexstars
