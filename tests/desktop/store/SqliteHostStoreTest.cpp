/*
 * Exercises the SQLite key-value store on real files in a throwaway folder: round trips, refused
 * and tampered values, damaged files, and several connections, threads or processes at once. The
 * fixture makes the folder and routes the store's log lines into log_, which tests clear just
 * before a step whose lines they count. A raw SQLite connection plays the outsider that locks,
 * edits or forges the file. Crash and race tests fork children, which report through exit codes or
 * a pipe because a failed expectation inside a child would never reach the parent's test result.
 * Stores are closed by scope or reset before their file is read as bytes, overwritten or carried
 * past a fork.
 */
#include "desktop/store/SqliteHostStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <thread>

#include "engine/base/Log.h"

namespace hexstars {
namespace {

namespace fs = std::filesystem;
using Kind = SqliteHostStore::Kind;

constexpr int kBoardRows = 10;
constexpr int kBoardColumns = 11;

// Gives an empty string when the file cannot be opened, so comparing the result with non-empty
// expected bytes also catches a missing file.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compares file contents without printing them (they are mostly binary and large).
testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) {
        return testing::AssertionSuccess();
    }
    // The scan stops at the end of the shorter string, so when one is a prefix of the other the
    // reported byte is the shorter length: "ab" against "abc" reports byte 2.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    return testing::AssertionFailure() << actual.size() << " bytes where " << expected.size() << " were expected, first difference at byte "
                                       << at;
}

// Truncates first, so a shorter text leaves no tail of the old file behind. The stream closes on
// return, and the bytes are then on hand for the next opener.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Cells within one board are all different because a column index stays below 100, so a swapped
// row and column or a shifted cell shows up. With base 1, row 3, column 4 sits at index 3 * 11 + 4
// = 37 and holds 1 + 300 + 4 = 305.
std::vector<int> boardOf(int base) {
    std::vector<int> cells(kBoardRows * kBoardColumns);
    for (int row = 0; row < kBoardRows; ++row) {
        for (int column = 0; column < kBoardColumns; ++column) {
            cells[row * kBoardColumns + column] = base + row * 100 + column;
        }
    }
    return cells;
}

// Runs `body(i)` for i in 0..count-1, each in a child process; the children wait at one gate
// until all are forked, so their first steps collide. Each child exits with what `body` returns;
// the exit codes in order (-1 for a child that did not exit normally), or none when no gate
// could be made.
std::vector<int> runAllAtOnce(int count, const std::function<int(int)>& body) {
    // The gate is a pipe nobody writes to. A child blocked in read wakes with end-of-file once the
    // last copy of the write end is closed, which releases all the children together.
    int gate[2];
    if (pipe(gate) != 0) return {};
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            // Each child inherits a copy of the write end. Kept open, it would hold the gate shut
            // for the child itself and for its siblings.
            close(gate[1]);
            char ignored;
            [[maybe_unused]] ssize_t opened = read(gate[0], &ignored, 1);
            // _exit skips the exit handlers and stdio flushing inherited from the test process.
            // Only the low eight bits of the result reach the parent, so bodies return small
            // non-negative codes.
            _exit(body(i));
        }
        children.push_back(child);
    }
    close(gate[0]);
    // Opens the gate. This has to come after the fork loop and before the waiting below, or the
    // children would block in read while the parent blocks in waitpid.
    close(gate[1]);
    std::vector<int> codes;
    for (const pid_t child : children) {
        int status = 0;
        // A failed fork left -1 in the list, and waitpid(-1) would reap some other child, so the
        // sign is tested first. A child ended by a signal fails WIFEXITED and becomes -1 as well.
        const bool exited = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status);
        codes.push_back(exited ? WEXITSTATUS(status) : -1);
    }
    return codes;
}

struct CloseRaw {
    // Closing a connection rolls back a transaction it still holds open, so a test that stops
    // early does not leave its lock behind.
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using RawDatabase = std::unique_ptr<sqlite3, CloseRaw>;

// A second, plain connection for what the store's API cannot do: hold a write transaction open,
// tamper with rows, make foreign databases.
RawDatabase rawOpen(const fs::path& file) {
    sqlite3* db = nullptr;
    // SQLite normally hands back a handle even when opening fails, and that handle must be closed
    // too, so it goes into the owner whatever the result.
    sqlite3_open(file.c_str(), &db);
    return RawDatabase(db);
}

void rawExec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // A failing ASSERT returns from this helper only; the calling test carries on with its next
    // statement.
    ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << (message != nullptr ? message : "");
    sqlite3_free(message);
}

class SqliteHostStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hexstars-store-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, which is why it gets the string's own buffer and
        // why the folder name is read from pattern afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The sink is static, shared by all stores in the process, and it captures this fixture.
        // TearDown must therefore remove it before the fixture is destroyed.
        SqliteHostStore::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }

    void TearDown() override {
        SqliteHostStore::setLogSink({});
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(dir_, ec);
    }

    std::unique_ptr<SqliteHostStore> openStore() { return openStoreIn(dir_); }

    std::unique_ptr<SqliteHostStore> openStoreIn(const fs::path& dir) {
        // A failed open is recorded as a failure here, with the cause and the captured log, but
        // the test goes on. Callers therefore check the returned pointer for null before using it.
        StoreResult<std::unique_ptr<SqliteHostStore>> store = SqliteHostStore::open(dir);
        EXPECT_TRUE(store) << store.error().cause << "; log: " << logText();
        return store.take();
    }

    fs::path file() const { return dir_ / SqliteHostStore::kFileName; }

    std::string logText() const {
        std::string text;
        for (const auto& line : log_) {
            text += line + "\n";
        }
        return text;
    }

    int logLinesContaining(const std::string& part) const {
        int count = 0;
        for (const auto& line : log_) {
            // Counts lines, not occurrences: a line that contains the text twice still adds 1.
            count += line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    fs::path dir_;
    std::vector<std::string> log_;
};

TEST_F(SqliteHostStoreTest, IntsRoundTripAndSurviveReopening) {
    // The default 7 is none of the saved values, so a lost value cannot pass as a stored one. The
    // rounds share one folder, so each save from the second on also overwrites an earlier value.
    for (int value : {0, 1, -1, 120, INT_MIN, INT_MAX}) {
        {
            auto store = openStore();
            ASSERT_NE(store, nullptr);
            store->saveInt("maxScore", value);
            EXPECT_EQ(store->getInt("maxScore", 7), value);
        }
        EXPECT_EQ(openStore()->getInt("maxScore", 7), value) << "after reopening";
    }
    EXPECT_EQ(log_.size(), 0u) << logText();
}

TEST_F(SqliteHostStoreTest, BoolsRoundTripAndSurviveReopening) {
    // The default passed is the opposite of the saved value, so falling back to it fails the
    // check. The third round shows that false can be turned back into true.
    for (bool value : {true, false, true}) {
        {
            auto store = openStore();
            ASSERT_NE(store, nullptr);
            store->saveBool("haveMap", value);
            EXPECT_EQ(store->getBool("haveMap", !value), value);
        }
        EXPECT_EQ(openStore()->getBool("haveMap", !value), value) << "after reopening";
    }
}

TEST_F(SqliteHostStoreTest, BoardRoundTripsCellForCell) {
    const std::vector<int> board = boardOf(1);
    {
        auto store = openStore();
        ASSERT_NE(store, nullptr);
        store->saveIntArr("currMap", board.data(), kBoardRows, kBoardColumns);
    }
    // Reading through a new store, after the first has closed at the end of its scope, shows that
    // the board came from the file and not from memory.
    auto read = openStore()->getIntArr("currMap", kBoardRows, kBoardColumns);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), board.size());
    for (int row = 0; row < kBoardRows; ++row) {
        for (int column = 0; column < kBoardColumns; ++column) {
            EXPECT_EQ((*read)[row * kBoardColumns + column], board[row * kBoardColumns + column]) << "cell " << row << "," << column;
        }
    }
}

TEST_F(SqliteHostStoreTest, ArraysComeBackWithTheirStoredLengthWhateverShapeIsAsked) {
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    const int six[] = {INT_MIN, -1, 0, 1, 2, INT_MAX};
    store->saveIntArr("small", six, 2, 3);
    // Zero rows times 11 columns makes 0 cells, so a null pointer is accepted here. The same null
    // with a shape of 1 by 2 is refused in the malformed-array test.
    store->saveIntArr("empty", nullptr, 0, kBoardColumns);

    // Stored as 2 by 3 and asked for as 10 by 11, the array still has 6 numbers: the shape in the
    // call neither pads nor rejects it.
    auto small = store->getIntArr("small", kBoardRows, kBoardColumns);
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(*small, std::vector<int>(std::begin(six), std::end(six)));
    auto empty = store->getIntArr("empty", kBoardRows, kBoardColumns);
    ASSERT_TRUE(empty.has_value()) << "an empty array was written, so it is not absent";
    EXPECT_TRUE(empty->empty());
}

TEST_F(SqliteHostStoreTest, NeverWrittenKeysGiveTheDefaultsQuietly) {
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    // Three different defaults show that the caller's value is returned and not a fixed one that
    // happens to match.
    for (int fallback : {-1, 0, 1}) {
        EXPECT_EQ(store->getInt("guanKa", fallback), fallback);
    }
    EXPECT_TRUE(store->getBool("isFirst", true));
    EXPECT_FALSE(store->getBool("haveMap", false));
    EXPECT_FALSE(store->getIntArr("currMap", kBoardRows, kBoardColumns).has_value());
    EXPECT_FALSE(store->entry("currMap").has_value());
    EXPECT_TRUE(store->entries().empty());
    // Absence is a normal state and stays silent, unlike a value of the wrong kind or an
    // unreadable one, which the tests below expect to be logged.
    EXPECT_EQ(log_.size(), 0u) << logText();
}

struct WrongKindCase {
    const char* name;
    // Plain function pointers are enough because the lambdas in the table capture nothing; they
    // reach the store through their parameter.
    void (*write)(SqliteHostStore&);
    void (*readAndExpectDefault)(SqliteHostStore&);
};

// The defaults are chosen to differ from what a conversion would give. An int 1 turned into a bool
// would be true, so false is expected; a bool true turned into an int would be 1, so -1 is
// expected.
const WrongKindCase kWrongKindCases[] = {
    {"int read as bool", [](SqliteHostStore& s) { s.saveInt("k", 1); }, [](SqliteHostStore& s) { EXPECT_FALSE(s.getBool("k", false)); }},
    {"bool read as int", [](SqliteHostStore& s) { s.saveBool("k", true); }, [](SqliteHostStore& s) { EXPECT_EQ(s.getInt("k", -1), -1); }},
    {"ints read as int",
     [](SqliteHostStore& s) {
         const int cells[] = {5, 6};
         s.saveIntArr("k", cells, 1, 2);
     },
     [](SqliteHostStore& s) { EXPECT_EQ(s.getInt("k", -1), -1); }},
    {"int read as ints", [](SqliteHostStore& s) { s.saveInt("k", 3); },
     [](SqliteHostStore& s) { EXPECT_FALSE(s.getIntArr("k", 1, 2).has_value()); }},
};

TEST_F(SqliteHostStoreTest, ReadingAnotherKindGivesTheDefaultAndOneLogLine) {
    for (const auto& testCase : kWrongKindCases) {
        SCOPED_TRACE(testCase.name);
        auto store = openStore();
        ASSERT_NE(store, nullptr);
        testCase.write(*store);
        // Cleared between the write and the read, so the count covers the mismatched read alone.
        // The cases share one folder and one key, so later writes also replace a value of an
        // earlier case.
        log_.clear();
        testCase.readAndExpectDefault(*store);
        EXPECT_EQ(log_.size(), 1u) << logText();
        EXPECT_EQ(logLinesContaining("\"k\""), 1) << logText();
    }
}

TEST_F(SqliteHostStoreTest, WithoutASinkLinesGoToTheEngineLog) {
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    store->saveInt("k", 1);
    // An empty sink sends lines to the engine log. SetUp installed the fixture's sink, so it has
    // to be removed before the read that is meant to log.
    SqliteHostStore::setLogSink({});
    // The log buffer is shared by the whole process; clearing it keeps a line from an earlier test
    // from satisfying the check.
    engine::LogBuffer::shared().clear();
    EXPECT_FALSE(store->getBool("k", false));
    EXPECT_TRUE(engine::LogBuffer::shared().contains("host store: \"k\" holds int, not bool; using the default"));
}

TEST_F(SqliteHostStoreTest, SavingAnotherKindReplacesTheValue) {
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    store->saveInt("k", 5);
    store->saveBool("k", true);
    EXPECT_TRUE(store->getBool("k", false));
    const int cells[] = {9};
    store->saveIntArr("k", cells, 1, 1);
    EXPECT_EQ(store->getIntArr("k", 1, 1), std::vector<int>{9});
    store->saveInt("k", 6);
    EXPECT_EQ(store->getInt("k", 0), 6);
    // The key went through int, bool, ints and int again, yet there is one entry: the kind belongs
    // to the value and is not part of the key.
    EXPECT_EQ(store->entries().size(), 1u);
}

TEST_F(SqliteHostStoreTest, MalformedArraySavesAreRefusedAndKeepTheOldValue) {
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    const int cells[] = {1, 2};
    store->saveIntArr("k", cells, 1, 2);
    log_.clear();

    // Four ways for shape and data to disagree: a negative row count, no data for 2 cells, a cell
    // count too large for an int, and an entry that claims 2 by 2 = 4 cells but carries 3.
    store->saveIntArr("k", cells, -1, 2);
    store->saveIntArr("k", nullptr, 1, 2);
    store->saveIntArr("k", cells, INT_MAX, INT_MAX);
    SqliteHostStore::Entry tooShort{"k", Kind::Ints, 0, 2, 2, {1, 2, 3}};
    EXPECT_FALSE(store->write(tooShort));

    EXPECT_EQ(store->getIntArr("k", 1, 2), (std::vector<int>{1, 2}));
    // One line for each refused save. The read just above adds none, since it finds the old value
    // intact.
    EXPECT_EQ(log_.size(), 4u) << logText();
}

TEST_F(SqliteHostStoreTest, TamperedRowsReadAsNeverWrittenWithALogLine) {
    {
        auto store = openStore();
        ASSERT_NE(store, nullptr);
        store->saveInt("good", 1);
    }
    {
        auto raw = rawOpen(file());
        // Each row breaks one rule. The board claims 10 * 11 = 110 cells but has 4 bytes of data;
        // 4294967296 is 2^32, too large for a 32-bit int and 0 if cut down to one; the last holds
        // text where a number belongs.
        rawExec(raw.get(), "INSERT INTO entries VALUES ('shortBoard', 'ints', NULL, 10, 11, x'01020304')");
        rawExec(raw.get(), "INSERT INTO entries VALUES ('hugeInt', 'int', 4294967296, NULL, NULL, NULL)");
        rawExec(raw.get(), "INSERT INTO entries VALUES ('textInt', 'int', 'twelve', NULL, NULL, NULL)");
    }
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->getIntArr("shortBoard", 10, 11).has_value());
    EXPECT_EQ(store->getInt("hugeInt", -1), -1);
    EXPECT_EQ(store->getInt("textInt", -1), -1);
    // Counted before entries() walks the same rows, so the 3 belongs to the three reads above.
    EXPECT_EQ(logLinesContaining("unreadable"), 3) << logText();

    auto all = store->entries();
    ASSERT_EQ(all.size(), 1u) << "unreadable rows are left out of the listing";
    EXPECT_EQ(all[0].key, "good");
}

TEST_F(SqliteHostStoreTest, EntriesListEveryKindOrderedByKey) {
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    const std::vector<int> board = boardOf(0);
    // Saved in the order currMap, isFirst, guanKa, so the expected listing cannot come from
    // insertion order.
    store->saveIntArr("currMap", board.data(), kBoardRows, kBoardColumns);
    store->saveBool("isFirst", false);
    store->saveInt("guanKa", 3);

    auto all = store->entries();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "currMap");
    EXPECT_EQ(all[0].kind, Kind::Ints);
    EXPECT_EQ(all[0].rows, kBoardRows);
    EXPECT_EQ(all[0].columns, kBoardColumns);
    EXPECT_EQ(all[0].ints, board);
    EXPECT_EQ(all[1].key, "guanKa");
    EXPECT_EQ(all[1].kind, Kind::Int);
    EXPECT_EQ(all[1].value, 3);
    EXPECT_EQ(all[2].key, "isFirst");
    EXPECT_EQ(all[2].kind, Kind::Bool);
    // A bool travels in the same value field as an int, with false as 0.
    EXPECT_EQ(all[2].value, 0);
}

class DamagedFileTest : public SqliteHostStoreTest {
protected:
    // The bytes of a sound store spread over several pages, checkpointed into the main file.
    std::string soundStoreBytes() {
        fs::path other = dir_ / "sound";
        {
            auto store = SqliteHostStore::open(other).take();
            EXPECT_NE(store, nullptr);
            // Sixty boards push the file past 8192 bytes, which the page-overwriting case depends
            // on and asserts.
            for (int i = 0; i < 60; ++i) {
                const std::vector<int> board = boardOf(i);
                store->saveIntArr("board" + std::to_string(i), board.data(), kBoardRows, kBoardColumns);
            }
        }
        // Closing the last connection folds the WAL into the main file and deletes it. Were it
        // still there, the bytes read next could lack committed rows.
        EXPECT_FALSE(fs::exists(other / "host.sqlite-wal")) << "closing checkpoints the WAL";
        return readBytes(other / SqliteHostStore::kFileName);
    }

    std::string foreignDatabaseBytes() {
        fs::path other = dir_ / "foreign.sqlite";
        {
            auto raw = rawOpen(other);
            // A perfectly valid SQLite file whose table has the store's table name but other
            // columns, so a check of the file header or the table name alone would accept it.
            rawExec(raw.get(), "CREATE TABLE entries (name TEXT, score REAL); INSERT INTO entries VALUES ('x', 1.5)");
        }
        return readBytes(other);
    }

    // Opens the store in dir, whose host.sqlite held `original`, and checks that those bytes
    // were kept as keptName and that a working empty store took their place.
    void expectSetAsideAndFresh(const fs::path& dir, const std::string& original, const std::string& keptName) {
        // Expects log_ to hold nothing from an earlier set-aside, since the counts below must be
        // exactly 1.
        auto store = openStoreIn(dir);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("score", -1), -1);
        EXPECT_TRUE(store->entries().empty());
        EXPECT_TRUE(sameBytes(readBytes(dir / keptName), original)) << "the damaged bytes are kept unchanged";
        EXPECT_EQ(logLinesContaining("is damaged"), 1) << logText();
        EXPECT_EQ(logLinesContaining(keptName + " and started an empty store"), 1) << logText();

        store->saveInt("score", 10);
        // The fresh store is closed and the log emptied before reopening. A silent second opening
        // then shows that the new file is not itself taken for damage.
        store.reset();
        log_.clear();
        EXPECT_EQ(openStoreIn(dir)->getInt("score", -1), 10) << "the fresh store works";
        EXPECT_EQ(log_.size(), 0u) << logText();
    }
};

TEST_F(DamagedFileTest, DamagedFilesAreSetAsideAndAnEmptyStoreStarts) {
    const std::string sound = soundStoreBytes();
    // The fill below writes up to byte 8192, so a smaller file would be overrun.
    ASSERT_GT(sound.size(), 8192u);
    std::string corruptPage = sound;
    // Bytes 4196 to 8191 become 0xff while the first 4096, which include SQLite's 100-byte header,
    // stay sound. The file still begins like a real database, so the damage lies deeper than the
    // header.
    std::fill(corruptPage.begin() + 4096 + 100, corruptPage.begin() + 8192, '\xff');

    struct Case {
        const char* name;
        std::string bytes;
    };
    // The 60-byte case ends inside SQLite's 100-byte header, whereas the half-length case keeps
    // the header and loses later pages.
    const Case cases[] = {
        {"text, not a database", std::string(5000, 'x')},
        {"truncated to half", sound.substr(0, sound.size() / 2)},
        {"truncated inside the header", sound.substr(0, 60)},
        {"a page overwritten", corruptPage},
        {"a database with another entries table", foreignDatabaseBytes()},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        fs::path caseDir = dir_ / "case";
        // Emptying the folder removes the file set aside by the case before, so each case can
        // expect the number 1.
        fs::remove_all(caseDir);
        fs::create_directories(caseDir);
        writeBytes(caseDir / SqliteHostStore::kFileName, testCase.bytes);
        log_.clear();
        expectSetAsideAndFresh(caseDir, testCase.bytes, "host.sqlite.damaged-1");
    }
}

// The -shm is SQLite's index of the WAL, rebuilt from it whenever it looks stale, so only its
// presence is checked; the WAL holds data and must move unchanged.
TEST_F(DamagedFileTest, TheWalAndShmMoveWithTheDamagedFile) {
    writeBytes(file(), "not a database");
    writeBytes(dir_ / "host.sqlite-wal", "wal bytes");
    writeBytes(dir_ / "host.sqlite-shm", "shm bytes");
    expectSetAsideAndFresh(dir_, "not a database", "host.sqlite.damaged-1");
    EXPECT_TRUE(sameBytes(readBytes(dir_ / "host.sqlite.damaged-1-wal"), "wal bytes"));
    EXPECT_TRUE(fs::exists(dir_ / "host.sqlite.damaged-1-shm"));
}

TEST_F(DamagedFileTest, ALaterDamageTakesTheNextFreeNumber) {
    writeBytes(file(), "first damage");
    // The store opened here is a temporary that closes at the end of the statement, so the file is
    // no longer in use when the next line overwrites it.
    ASSERT_NE(openStore(), nullptr);
    writeBytes(file(), "second damage");
    // The first damage logged its own lines, which would double the counts in the helper.
    log_.clear();
    expectSetAsideAndFresh(dir_, "second damage", "host.sqlite.damaged-2");
    EXPECT_TRUE(sameBytes(readBytes(dir_ / "host.sqlite.damaged-1"), "first damage"));
}

TEST_F(DamagedFileTest, AnEmptyFileIsAnEmptyStoreNotDamage) {
    // SQLite treats a file of zero bytes as a valid empty database, so nothing may be renamed or
    // logged.
    writeBytes(file(), "");
    auto store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("score", -1), -1);
    EXPECT_FALSE(fs::exists(dir_ / "host.sqlite.damaged-1"));
    EXPECT_EQ(log_.size(), 0u) << logText();
}

TEST_F(DamagedFileTest, AFileThatCannotBeOpenedIsLeftAloneAndGivesNoStore) {
    // A non-empty directory stands where the file should be. Opening fails for a reason unrelated
    // to content, so the store must report it without moving anything.
    fs::create_directories(file() / "inside");
    const StoreResult<std::unique_ptr<SqliteHostStore>> store = SqliteHostStore::open(dir_);
    ASSERT_FALSE(store);
    EXPECT_NE(store.error().cause.find("cannot open the store " + file().string()), std::string::npos) << store.error().cause;
    EXPECT_TRUE(fs::is_directory(file() / "inside")) << "only damaged content is set aside";
    EXPECT_FALSE(fs::exists(dir_ / "host.sqlite.damaged-1"));
}

TEST_F(DamagedFileTest, ADataFolderThatCannotBeMadeGivesNoStore) {
    // A regular file in the middle of the path makes it impossible to create the folder beneath
    // it.
    writeBytes(dir_ / "plain-file", "x");
    const StoreResult<std::unique_ptr<SqliteHostStore>> store = SqliteHostStore::open(dir_ / "plain-file" / "data");
    ASSERT_FALSE(store);
    EXPECT_NE(store.error().cause.find("cannot create the data folder"), std::string::npos) << store.error().cause;
}

TEST_F(SqliteHostStoreTest, ASecondConnectionSeesCommittedValuesOnly) {
    auto writer = openStore();
    auto reader = openStore();
    ASSERT_NE(writer, nullptr);
    ASSERT_NE(reader, nullptr);
    writer->saveInt("maxScore", 1);
    EXPECT_EQ(reader->getInt("maxScore", 0), 1);

    auto raw = rawOpen(file());
    // BEGIN IMMEDIATE takes the write lock at once. The changed value stays private to this
    // connection until COMMIT, and the reader must be able to read on meanwhile.
    rawExec(raw.get(), "BEGIN IMMEDIATE; UPDATE entries SET int_value = 99 WHERE key = 'maxScore'");
    EXPECT_EQ(reader->getInt("maxScore", 0), 1) << "an open transaction is not seen";
    rawExec(raw.get(), "COMMIT");
    EXPECT_EQ(reader->getInt("maxScore", 0), 99) << "a committed one is, at the next read";
}

TEST_F(SqliteHostStoreTest, AReaderWhileAnotherThreadWritesSeesValuesOnlyGrow) {
    auto writer = openStore();
    auto reader = openStore();
    ASSERT_NE(writer, nullptr);
    ASSERT_NE(reader, nullptr);
    constexpr int kLast = 300;
    std::atomic<int> written{0};
    std::thread writing([&] {
        for (int i = 1; i <= kLast; ++i) {
            writer->saveInt("counter", i);
            written.store(i);
        }
    });
    int previous = 0;
    bool finished = false;
    while (!finished) {
        // Sampled before the read, so the last pass reads after the final commit is known to be
        // finished.
        finished = written.load() == kLast;
        int seen = reader->getInt("counter", 0);
        int committed = written.load();
        EXPECT_GE(seen, previous);
        // The writer commits first and publishes the number afterwards, so the reader can be one
        // ahead: with 8 saved but written still 7, seen is 8 and the limit is 7 + 1. Loading
        // written after the read keeps that limit valid.
        EXPECT_LE(seen, committed + 1);
        previous = seen;
    }
    writing.join();
    EXPECT_EQ(reader->getInt("counter", 0), kLast);
    EXPECT_EQ(log_.size(), 0u) << logText();
}

// Runs in the forked child: saves increasing values (counter, then a board filled with the same
// value) and reports each finished pair on the pipe, until killed.
[[noreturn]] void writeUntilKilled(const fs::path& dir, int reportFd) {
    auto store = SqliteHostStore::open(dir).take();
    if (!store) {
        _exit(3);
    }
    std::vector<int> board(kBoardRows * kBoardColumns);
    // Continues from the stored counter, so values keep growing across rounds and a value left
    // from an earlier round can be told from a new one.
    for (int value = store->getInt("counter", 0) + 1; value < INT_MAX; ++value) {
        store->saveInt("counter", value);
        std::fill(board.begin(), board.end(), value);
        store->saveIntArr("board", board.data(), kBoardRows, kBoardColumns);
        // The report follows both saves, so a number on the pipe means counter and board were both
        // committed. A write this small to a pipe is atomic; the parent cannot read half a number.
        if (write(reportFd, &value, sizeof value) != sizeof value) {
            _exit(4);
        }
    }
    _exit(0);
}

TEST_F(SqliteHostStoreTest, AWriterKilledAtRandomMomentsLosesNothingCommitted) {
    // The fixed seed repeats the same report counts and delays in each run, though the exact
    // moment of the kill still depends on scheduling.
    std::mt19937 random(20261223);
    int counterAtLeast = 0;  // the last value known to be committed
    int boardAtLeast = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(dir_, fds[1]);
        }
        // With the parent's copy closed, the child's death ends the stream. Otherwise the draining
        // loop after the kill would wait forever.
        close(fds[1]);

        int reportsBeforeKill = std::uniform_int_distribution<int>(0, 30)(random);
        int value = 0;
        for (int i = 0; i < reportsBeforeKill && read(fds[0], &value, sizeof value) == sizeof value; ++i) {
            counterAtLeast = boardAtLeast = value;
        }
        // Up to 800 microseconds more lets the kill land at varying points inside a save. With
        // zero reports awaited, it may even hit the child while it is opening the store.
        usleep(std::uniform_int_distribution<unsigned>(0, 800)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit status " << WEXITSTATUS(status);
        // Collects reports sent before the kill but not yet read. Without them the lower bounds
        // would be too low, and the counter could appear more than one ahead.
        while (read(fds[0], &value, sizeof value) == sizeof value) {
            counterAtLeast = boardAtLeast = value;
        }
        close(fds[0]);

        auto store = openStore();
        ASSERT_NE(store, nullptr);
        int counter = store->getInt("counter", 0);
        // The child can die after committing the counter and before reporting it, so with 12 known
        // the file holds 12 or 13. Less would be a lost commit, more a missed report.
        ASSERT_TRUE(counter == counterAtLeast || counter == counterAtLeast + 1)
            << "counter " << counter << ", last known committed " << counterAtLeast;
        auto board = store->getIntArr("board", kBoardRows, kBoardColumns);
        int boardValue = board ? board->front() : 0;
        // The board can lag the counter. If a kill left counter 8 and board 7, the next child
        // starts at 9, so the board may still be 7 or already be 9, which is counterAtLeast + 1,
        // but not 8.
        ASSERT_TRUE(boardValue == boardAtLeast || boardValue == counterAtLeast + 1)
            << "board " << boardValue << ", last known committed " << boardAtLeast;
        if (board) {
            ASSERT_EQ(board->size(), static_cast<std::size_t>(kBoardRows * kBoardColumns));
            // All cells of a board carry one number, so a mixture would mean that part of a save
            // became visible.
            ASSERT_EQ(std::count(board->begin(), board->end(), boardValue), kBoardRows * kBoardColumns) << "a torn board";
        }
        // The values found become the next round's bounds, kept separately because the kill may
        // have fallen between the two saves.
        counterAtLeast = counter;
        boardAtLeast = boardValue;
    }
    EXPECT_EQ(logLinesContaining("damaged"), 0) << logText();
    EXPECT_FALSE(fs::exists(dir_ / "host.sqlite.damaged-1"));
}

TEST_F(SqliteHostStoreTest, ThirtyFirstOpensOfAFreshFolderAtOnceAllSucceed) {
    constexpr int kOpeners = 30;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The folder is only named here, not created, so the openers also compete to create it.
        const fs::path fresh = dir_ / ("fresh-" + std::to_string(round));
        const std::vector<int> codes = runAllAtOnce(kOpeners, [&](int i) {
            // The inherited sink would fill the child's own copy of log_, which vanishes at _exit,
            // so the lines are dropped.
            SqliteHostStore::setLogSink([](const std::string&) {});
            auto store = SqliteHostStore::open(fresh).take();
            if (!store) return 1;
            return store->write({"opener" + std::to_string(i), Kind::Int, i, 0, 0, {}}) ? 0 : 2;
        });
        ASSERT_EQ(codes.size(), static_cast<std::size_t>(kOpeners)) << "no gate for the openers";
        for (int i = 0; i < kOpeners; ++i) {
            EXPECT_EQ(codes[i], 0) << "opener " << i << " (1: open failed, 2: save failed)";
        }
        auto store = openStoreIn(fresh);
        ASSERT_NE(store, nullptr);
        // Each opener saves under its own key, so fewer than 30 entries would mean a save was lost
        // or went to a file that was replaced.
        EXPECT_EQ(store->entries().size(), static_cast<std::size_t>(kOpeners));
    }
}

TEST_F(SqliteHostStoreTest, SeveralOpensOfOneDamagedFileAtOnceSetItAsideOnceAndAllOpenTheNewFile) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path data = dir_ / ("data-" + std::to_string(round));
        fs::create_directories(data);
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the children are forked.
        std::ofstream(data / SqliteHostStore::kFileName, std::ios::binary) << "not a database, but long enough to be read";
        const std::vector<int> codes = runAllAtOnce(3, [&](int i) {
            SqliteHostStore::setLogSink([](const std::string&) {});
            auto store = SqliteHostStore::open(data);
            // A failure with a cause gives 1 and one without gives 3, so the exit code also tells
            // whether the error explained itself.
            if (!store) return store.error().cause.empty() ? 3 : 1;
            return (*store)->write({"opener" + std::to_string(i), Kind::Int, i, 0, 0, {}}) ? 0 : 2;
        });
        ASSERT_EQ(codes.size(), 3u) << "no gate for the openers";
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(codes[i], 0) << "opener " << i << " (1: open failed, 2: save failed, 3: failed saying nothing)";
        }
        EXPECT_TRUE(fs::exists(data / "host.sqlite.damaged-1"));
        // An opener that judged the file damaged must not go on to move the fresh one a sibling
        // has just made; a second set-aside file would be the sign of that.
        EXPECT_FALSE(fs::exists(data / "host.sqlite.damaged-2")) << "set aside once; the fresh file is not damage";
        auto store = openStoreIn(data);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->entries().size(), 3u) << "every opener saved into the one new file";
    }
}

}  // namespace
}  // namespace hexstars
