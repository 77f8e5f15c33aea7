/*
 * Exercises the writer that answers reads from memory while its own thread commits saves to the
 * SQLite store. Tests save, read back at once, call waitUntilSettled and then look through a
 * second connection or a reopened store to see what reached the file. Failures come back by two
 * routes: takeProblems gives lines gathered while running, and close tells what stayed unsaved and
 * whether anything failed on the way. Locks, kills, a file size limit, read-only folders, a
 * deleted file and a full disk supply the trouble. Steps that change process-wide state, such as
 * limits or the user, run in forked children.
 */
#include "desktop/store/StoreWriter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <random>

namespace hexstars {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kBoardCells = 110;
constexpr uid_t kNobody = 65534;

struct CloseRaw {
    // Closing also rolls back an unfinished transaction, which frees the write lock that some
    // tests hold through this handle.
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using RawDatabase = std::unique_ptr<sqlite3, CloseRaw>;

RawDatabase rawOpen(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    return RawDatabase(db);
}

// Returns the SQLite code and asserts nothing, so it can also be called from a helper thread;
// tests that depend on the lock check the code themselves.
int rawExec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The exit status of each child; a child still running after `limit` is killed and gives -1,
// so a hang fails the test instead of stalling it.
std::vector<int> waitForAll(const std::vector<pid_t>& children, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // INT_MIN marks a child not yet reaped. It cannot clash with a result, since those are exit
    // codes from 0 to 255 or -1.
    std::vector<int> statuses(children.size(), INT_MIN);
    for (std::size_t done = 0; done < children.size();) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            int status = 0;
            // WNOHANG makes this a poll, so one hanging child does not hide the others. The
            // INT_MIN test skips children already reaped, whose process ids are no longer ours to
            // wait for.
            if (statuses[i] == INT_MIN && waitpid(children[i], &status, WNOHANG) == children[i]) {
                statuses[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                ++done;
            }
        }
        // One deadline covers the whole group, and it is checked after a full pass, so children
        // that finished in time keep their real status.
        if (done < children.size() && std::chrono::steady_clock::now() > deadline) {
            for (std::size_t i = 0; i < children.size(); ++i) {
                if (statuses[i] != INT_MIN) continue;
                kill(children[i], SIGKILL);
                // A blocking wait is fine after SIGKILL, and it reaps the child so that no zombie
                // remains.
                waitpid(children[i], nullptr, 0);
                statuses[i] = -1;
            }
            break;
        }
        usleep(2000);
    }
    return statuses;
}

// Runs `body` in a child process whose exit status is the body's result; what it writes into
// `message` comes back through a pipe.
template <typename Body>
std::pair<int, std::string> inChild(Body body, std::chrono::seconds limit = 60s) {
    // The pipe is read only after the child has ended, so the message has to fit in the pipe's
    // buffer. A longer one would block the child's write until the time limit killed it.
    int fds[2];
    if (pipe(fds) != 0) return {-1, "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string message;
        const int status = body(message);
        [[maybe_unused]] ssize_t ignored = write(fds[1], message.data(), message.size());
        _exit(status);
    }
    // The parent's write end has to go, or the reading loop below would never see end-of-file.
    close(fds[1]);
    const int status = waitForAll({child}, limit).front();
    std::string message;
    char buffer[512];
    // Reads until end-of-file, in pieces of up to 512 bytes. A child that was killed before
    // writing leaves the message empty.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    return {status, message};
}

class StoreWriterTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hexstars-writer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The static sink captures this fixture, so TearDown takes it away before the fixture
        // goes.
        SqliteHostStore::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }

    void TearDown() override {
        SqliteHostStore::setLogSink({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::unique_ptr<StoreWriter> openWriter() {
        StoreResult<std::unique_ptr<StoreWriter>> writer = StoreWriter::open(dir_);
        // The cause is streamed only when the check fails, so error() is not touched after a
        // successful open. The test continues after a failure, which is why callers test the
        // pointer for null.
        EXPECT_TRUE(writer) << writer.error().cause;
        return writer.take();
    }

    fs::path file() const { return dir_ / SqliteHostStore::kFileName; }

    fs::path dir_;
    std::vector<std::string> log_;
};

TEST_F(StoreWriterTest, SavesAreReadBackAtOnceAndReachTheFileWithoutAnotherCall) {
    auto writer = openWriter();
    ASSERT_NE(writer, nullptr);
    const std::vector<int> board(kBoardCells, 4);
    writer->saveInt("maxScore", 120);
    writer->saveBool("haveMap", true);
    writer->saveIntArr("currMap", board.data(), 10, 11);
    // Read back straight after saving, with no waiting: the answers must already include saves
    // that may not be committed yet.
    EXPECT_EQ(writer->getInt("maxScore", 0), 120);
    EXPECT_TRUE(writer->getBool("haveMap", false));
    EXPECT_EQ(writer->getIntArr("currMap", 10, 11), board);
    EXPECT_EQ(writer->entries().size(), 3u);

    // Another connection sees them once the writer thread has committed them by itself.
    auto other = SqliteHostStore::open(dir_).take();
    ASSERT_NE(other, nullptr);
    // The loop polls through another connection and calls nothing on the writer, so seeing 120
    // shows that its thread commits without being prompted. The deadline turns a missing commit
    // into a failure instead of a hang.
    const auto giveUpAt = std::chrono::steady_clock::now() + 20s;
    while (other->getInt("maxScore", 0) != 120 && std::chrono::steady_clock::now() < giveUpAt) usleep(1000);
    EXPECT_EQ(other->getInt("maxScore", 0), 120);
    // Seeing maxScore proves nothing about the other two saves, which may be committed later, so
    // the test waits for all of them before comparing.
    ASSERT_TRUE(writer->waitUntilSettled(20s));
    EXPECT_TRUE(other->getBool("haveMap", false));
    EXPECT_EQ(other->getIntArr("currMap", 10, 11), board);
    const StoreClosing closing = writer->close();
    // The right-hand side runs only when the check fails, that is, when unsaved holds a value, so
    // the dereference is valid there.
    EXPECT_FALSE(closing.unsaved) << closing.unsaved->cause;
    EXPECT_FALSE(closing.failedOnTheWay);
    EXPECT_TRUE(log_.empty());
}

TEST_F(StoreWriterTest, ALockHeldElsewhereForLongDelaysSavesButDropsNone) {
    auto writer = openWriter();
    ASSERT_NE(writer, nullptr);
    auto holder = rawOpen(file());
    // Takes the write lock now and keeps it, so no commit by the writer can succeed until the
    // COMMIT below.
    ASSERT_EQ(rawExec(holder.get(), "BEGIN IMMEDIATE"), SQLITE_OK);

    const auto started = std::chrono::steady_clock::now();
    // A hundred saves to one key, 5 to 500, made while the lock is held. They must all return
    // within the one second checked below, which they could not do if a save waited for its
    // commit.
    for (int score = 5; score <= 500; score += 5) writer->saveInt("maxScore", score);  // a best score counted up
    writer->saveBool("haveMap", false);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s) << "saves waited for the lock";
    EXPECT_EQ(writer->getInt("maxScore", 0), 500);
    EXPECT_FALSE(writer->getBool("haveMap", true));

    // Longer than any busy timeout: nothing may be given up meanwhile.
    std::this_thread::sleep_for(2500ms);
    ASSERT_EQ(rawExec(holder.get(), "COMMIT"), SQLITE_OK);
    ASSERT_TRUE(writer->waitUntilSettled(20s));
    const StoreClosing closing = writer->close();
    EXPECT_FALSE(closing.unsaved) << closing.unsaved->cause;
    EXPECT_FALSE(closing.failedOnTheWay);
    // Waiting for a lock is a delay and not a failure, so it may leave no problem line behind.
    EXPECT_TRUE(writer->takeProblems().empty());

    auto reopened = SqliteHostStore::open(dir_).take();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getInt("maxScore", 0), 500);
    EXPECT_FALSE(reopened->getBool("haveMap", true));
}

TEST_F(StoreWriterTest, AtCloseSavesStillWaitingForALockAreCommittedOnceItIsFreed) {
    auto writer = openWriter();
    ASSERT_NE(writer, nullptr);
    // The path is copied into the thread's closure. The thread opens its own connection, so the
    // lock is taken, held and released on one thread.
    std::thread holding([file = file()] {
        auto holder = rawOpen(file);
        rawExec(holder.get(), "BEGIN IMMEDIATE");
        std::this_thread::sleep_for(1500ms);
        rawExec(holder.get(), "COMMIT");
    });
    // Gives the other thread time to take the lock first. About 1400 ms of its 1500 then remain
    // when close is called.
    std::this_thread::sleep_for(100ms);
    writer->saveBool("haveMap", false);
    // close has to wait out the lock and commit before it returns; giving up early would show as
    // unsaved.
    EXPECT_FALSE(writer->close().unsaved);
    // Joined before leaving the scope, because destroying a running std::thread ends the program.
    holding.join();
    // The default true is the opposite of what was saved, so a lost save cannot pass.
    EXPECT_FALSE(SqliteHostStore::open(dir_).take()->getBool("haveMap", true));
}

// Runs in the forked child: saves increasing values, waits until each pair is committed and
// reports it on the pipe, until killed.
[[noreturn]] void saveUntilKilled(const fs::path& dir, int reportFd) {
    std::unique_ptr<StoreWriter> writer = StoreWriter::open(dir).take();
    if (!writer) _exit(3);
    std::vector<int> board(kBoardCells);
    // Starts one above the stored counter, so the numbers keep rising from round to round.
    for (int value = writer->getInt("counter", 0) + 1; value < INT_MAX; ++value) {
        writer->saveInt("counter", value);
        std::fill(board.begin(), board.end(), value);
        writer->saveIntArr("board", board.data(), 10, 11);
        // A save here only hands the value over, so reporting without this wait could claim a
        // value that was never committed. The exit codes 3, 4 and 5 show which step stopped the
        // child.
        if (!writer->waitUntilSettled(20s)) _exit(5);
        if (write(reportFd, &value, sizeof value) != sizeof value) _exit(4);
    }
    _exit(0);
}

TEST_F(StoreWriterTest, AKilledPlayerKeepsEverySaveTheWriterCommitted) {
    std::mt19937 random(20261224);
    int committed = 0;  // the last value known to be committed
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveUntilKilled(dir_, fds[1]);
        }
        // Leaves the child as the sole holder of the write end, so reading ends when it dies.
        close(fds[1]);
        int value = 0;
        const int reportsBeforeKill = std::uniform_int_distribution<int>(0, 30)(random);
        for (int i = 0; i < reportsBeforeKill && read(fds[0], &value, sizeof value) == sizeof value; ++i) committed = value;
        usleep(std::uniform_int_distribution<unsigned>(0, 800)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Any normal exit means the child stopped on one of its own error codes and not through
        // the kill, so the round proves nothing and fails.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, exit status " << WEXITSTATUS(status);
        while (read(fds[0], &value, sizeof value) == sizeof value) committed = value;
        close(fds[0]);

        auto store = SqliteHostStore::open(dir_).take();
        ASSERT_NE(store, nullptr);
        const int counter = store->getInt("counter", 0);
        // The child may die after the commit but before its report, so with 12 reported the file
        // holds 12 or 13.
        ASSERT_TRUE(counter == committed || counter == committed + 1) << "counter " << counter << ", committed " << committed;
        auto board = store->getIntArr("board", 10, 11);
        const int boardValue = board ? board->front() : 0;
        ASSERT_TRUE(boardValue == committed || boardValue == committed + 1) << "board " << boardValue;
        if (board) ASSERT_EQ(std::count(board->begin(), board->end(), boardValue), kBoardCells) << "a torn board";
        committed = counter;
    }
    EXPECT_FALSE(fs::exists(dir_ / "host.sqlite.damaged-1"));
}

TEST_F(StoreWriterTest, SavesThatCannotBeCommittedAreReportedOncePerCauseAndKeptInMemory) {
    {
        auto writer = openWriter();
        ASSERT_NE(writer, nullptr);
        writer->saveInt("early", 1);
        // Closed before the fork below: a forked child gets no copy of the writer's thread, and an
        // SQLite connection must not be used across a fork.
        ASSERT_FALSE(writer->close().unsaved);
    }
    // The file size limit stands in for a disk that fills during play.
    auto [status, message] = inChild([&](std::string& out) {
        // Expectations made in the child would be lost, so each failed step sets the message and
        // returns its own code, which the parent prints and compares with 0.
        const auto fail = [&](const std::string& why, int code) {
            out = why;
            return code;
        };
        std::vector<std::string> lines;
        SqliteHostStore::setLogSink([&](const std::string& line) { lines.push_back(line); });
        StoreResult<std::unique_ptr<StoreWriter>> opened = StoreWriter::open(dir_);
        if (!opened) return fail(opened.error().cause, 10);
        std::unique_ptr<StoreWriter> writer = opened.take();
        // Going over the file size limit raises SIGXFSZ, which by default kills the process. Once
        // ignored, the write fails with an error that the writer can handle.
        signal(SIGXFSZ, SIG_IGN);
        // The limit of 65536 bytes is set after the store is open and applies to this child alone,
        // so the parent can still open the store normally afterwards.
        const rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return fail("no file size limit", 11);
        const std::vector<int> board(SqliteHostStore::kMaxInts / 4, 7);  // 1 MB, past the limit
        // The same failure is provoked three times, and the single problem line expected below
        // shows that repeats with the same cause are not reported again.
        for (int i = 0; i < 3; ++i) {
            writer->saveIntArr("bigBoard", board.data(), 1, static_cast<int>(board.size()));
            writer->saveInt("maxScore", i);
            // Settling does not mean saved: the wait is expected to return true here although the
            // values cannot be committed.
            if (!writer->waitUntilSettled(20s)) return fail("never settled", 12);
        }
        std::vector<std::string> problems = writer->takeProblems();
        if (problems.size() != 1) return fail(std::to_string(problems.size()) + " problem lines", 14);
        // The last of the values 0, 1 and 2 must be readable, and the whole board too, even though
        // neither fitted in the file.
        if (writer->getInt("maxScore", -1) != 2 || writer->getIntArr("bigBoard", 1, 1) != board) {
            return fail("the values are not kept in memory", 15);
        }
        const StoreClosing closing = writer->close();
        if (!closing.failedOnTheWay) return fail("no failure noticed", 13);
        if (!closing.unsaved) return fail("close says all was saved", 16);
        out = problems.front() + "\n" + closing.unsaved->cause + "\n";
        // The failure must arrive through takeProblems and close. A line in the sink would mean it
        // was logged as well.
        return lines.empty() ? 0 : fail(out + "logged: " + lines.front(), 17);
    });
    ASSERT_EQ(status, 0) << message;
    // The small maxScore is named next to the board that broke the limit: both are still unsaved,
    // and one line covers them.
    EXPECT_NE(message.find("host store: cannot save \"bigBoard\", \"maxScore\" in " + file().string() +
                           ": the file size limit is reached; the game keeps the values and tries again\n"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("could not save \"bigBoard\", \"maxScore\" in " + file().string() + ": the file size limit is reached\n"),
              std::string::npos)
        << message;
    auto store = SqliteHostStore::open(dir_).take();
    ASSERT_NE(store, nullptr);
    // Saved before the limit applied, so it shows that the failed attempts did not harm the
    // existing file.
    EXPECT_EQ(store->getInt("early", 0), 1) << "what was committed before stays";
    EXPECT_FALSE(fs::exists(dir_ / "host.sqlite.damaged-1"));
}

TEST_F(StoreWriterTest, ThirtyFirstOpensOfAFreshFolderAtOnceAllSucceed) {
    std::vector<pid_t> children;
    for (int i = 0; i < 30; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            // Set in the child, so the fixture's sink in the parent stays as it was.
            SqliteHostStore::setLogSink([](const std::string&) {});
            std::unique_ptr<StoreWriter> writer = StoreWriter::open(dir_).take();
            if (!writer) _exit(1);
            writer->saveInt("opener" + std::to_string(i), i);
            // close is what makes the exit code meaningful, since it reports whether the queued
            // save was committed. _exit would end the process without running the writer's
            // destructor.
            _exit(writer->close().unsaved ? 2 : 0);
        }
        children.push_back(child);
    }
    const std::vector<int> statuses = waitForAll(children, 60s);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(statuses[i], 0) << "opener " << i << " (1: open failed, 2: save not committed)";
    auto store = SqliteHostStore::open(dir_).take();
    ASSERT_NE(store, nullptr);
    // One distinct key for each opener, so a smaller count would reveal a save lost in the race to
    // create the store.
    EXPECT_EQ(store->entries().size(), 30u);
}

// The store as someone who may read but not write it: as root, the child drops to nobody, for
// whom the root-owned file or folder is read-only.
struct ReadOnlyCase {
    const char* name;
    // When set, a valid store is made first and its file becomes 0444. Otherwise the folder starts
    // empty.
    bool fileExists;
    // Chooses mode 0777 or 0555 for the folder. In the second case both folder and file are
    // read-only, and the folder is the reason expected in the message.
    bool folderWritable;
    const char* expected;  // after "<file>: "
};

TEST_F(StoreWriterTest, AStoreThatCannotBeWrittenIsRefusedSayingWhatIsWrongAndWhere) {
    const ReadOnlyCase cases[] = {
        {"read-only folder, no store yet", false, false, "the folder is read-only"},
        {"read-only folder", true, false, "the folder is read-only"},
        {"read-only file", true, true, "the file is read-only"},
    };
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        fs::create_directories(folder);
        if (c.fileExists) {
            // Opened and closed within this block, so the file exists and is not in use before its
            // permissions change.
            const StoreResult<std::unique_ptr<SqliteHostStore>> store = SqliteHostStore::open(folder);
            ASSERT_TRUE(store) << store.error().cause;
            fs::permissions(folder / SqliteHostStore::kFileName, fs::perms(0444));
        }
        // mkdtemp creates the folder with mode 0700, which would stop another user from reaching
        // the case folder at all.
        fs::permissions(dir_, fs::perms(0755));
        fs::permissions(folder, fs::perms(c.folderWritable ? 0777 : 0555));
        auto [status, problem] = inChild([&](std::string& out) {
            // Root ignores permission bits, so the child gives up root first. The group goes
            // before the user, because after setuid it would no longer have the right to change
            // its group. Run by an ordinary user, the modes already bind and nothing needs
            // dropping.
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
                out = "cannot drop to nobody";
                return 2;
            }
            SqliteHostStore::setLogSink([](const std::string&) {});
            const StoreResult<std::unique_ptr<StoreWriter>> writer = StoreWriter::open(folder);
            if (writer) return 1;
            out = writer.error().cause;
            return 0;
        });
        // Makes the folder writable again, so that TearDown can delete what is in it even when the
        // test does not run as root.
        fs::permissions(folder, fs::perms(0755));
        ASSERT_EQ(status, 0) << "the store was opened for writing: " << problem;
        EXPECT_NE(problem.find((folder / SqliteHostStore::kFileName).string() + ": " + c.expected), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line: " << problem;
    }
}

// A small file system of its own, when this process may mount one (as root).
TEST_F(StoreWriterTest, ABestScoreAndACountChangeBuildOnWhatAnotherProcessStoredMeanwhile) {
    auto writer = openWriter();
    ASSERT_NE(writer, nullptr);
    writer->saveInt("maxScore", 100);
    writer->saveInt("magicButtonNum", 5);
    ASSERT_TRUE(writer->waitUntilSettled(20s));
    auto other = SqliteHostStore::open(dir_).take();
    ASSERT_NE(other, nullptr);
    // The file now holds 1595 and 9 while the writer last saved 100 and 5, so the changes below
    // tell whether it builds on the file or on its own memory.
    other->saveInt("maxScore", 1595);
    other->saveInt("magicButtonNum", 9);

    // 245 beats the 100 this writer saved but not the stored 1595, so nothing may be replaced.
    writer->saveHighest("maxScore", 245);
    // Two spends of 1 from the stored 9 give 7; working from the remembered 5 would give 3. The
    // last argument is the starting value for a count that was never stored, so magicStarNum
    // becomes 1 + 2 = 3.
    writer->addToInt("magicButtonNum", -1, 1);
    writer->addToInt("magicButtonNum", -1, 1);
    writer->addToInt("magicStarNum", 2, 1);
    ASSERT_TRUE(writer->waitUntilSettled(20s));
    EXPECT_EQ(other->getInt("maxScore", 0), 1595) << "a lower best never replaces a higher one";
    EXPECT_EQ(other->getInt("magicButtonNum", 0), 7) << "the two spends are taken from the stored 9";
    EXPECT_EQ(other->getInt("magicStarNum", 0), 3) << "an award to a count never stored starts at its default";
    // After settling, the writer's own answer is the merged 7, so memory and file agree again.
    EXPECT_EQ(writer->getInt("magicButtonNum", 0), 7);

    writer->saveHighest("maxScore", 2000);
    EXPECT_EQ(writer->getInt("maxScore", 0), 2000) << "a higher best is read back at once";
    ASSERT_TRUE(writer->waitUntilSettled(20s));
    EXPECT_EQ(other->getInt("maxScore", 0), 2000);
    EXPECT_FALSE(writer->close().unsaved);
}

TEST_F(StoreWriterTest, AFileDeletedWhileOpenGetsEveryValueTheWriterHoldsAtTheNextSave) {
    auto writer = openWriter();
    ASSERT_NE(writer, nullptr);
    writer->saveInt("maxScore", 120);
    writer->saveBool("haveMap", true);
    ASSERT_TRUE(writer->waitUntilSettled(20s));
    // On Linux a deleted file lives on, nameless, for whoever has it open. Commits could go on
    // succeeding there and be gone once the writer closed it.
    for (const char* name : {"host.sqlite", "host.sqlite-wal", "host.sqlite-shm"}) fs::remove(dir_ / name);
    // Only score is saved after the deletion, yet all three values are expected below, so the
    // writer must put back what it already held as well.
    writer->saveInt("score", 40);
    ASSERT_TRUE(writer->waitUntilSettled(20s));
    const StoreClosing closing = writer->close();
    EXPECT_FALSE(closing.unsaved) << closing.unsaved->cause;
    // Replacing the file counts as handled: it leaves one line among the problems, but no failure
    // and nothing unsaved.
    EXPECT_FALSE(closing.failedOnTheWay);
    const std::vector<std::string> problems = writer->takeProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("was deleted or replaced while the game ran"), std::string::npos) << problems[0];

    auto after = SqliteHostStore::open(dir_).take();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getInt("maxScore", 0), 120);
    EXPECT_TRUE(after->getBool("haveMap", false));
    EXPECT_EQ(after->getInt("score", 0), 40);
}

// Mounts a 1 MB tmpfs for as long as the object lives, so a disk can be filled without touching
// the real one. Mounting needs privileges, so users ask mounted() first and skip the test when it
// is false.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& where) : where_(where) {
        fs::create_directories(where_);
        mounted_ = mount("hexstars-test", where_.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    ~SmallDisk() {
        // The lazy unmount works even while files are still open there. A test keeps the object as
        // a local, so it is gone before TearDown deletes the folder.
        if (mounted_) umount2(where_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Writes a filler file until the disk is full.
    void fill() const {
        std::ofstream filler(where_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // The stream turns false at the first write that fails for lack of space. The filler file
        // is left in place, so the disk stays full afterwards.
        while (filler.write(block.data(), block.size())) {
        }
    }

private:
    fs::path where_;
    bool mounted_ = false;
};

TEST_F(StoreWriterTest, AFullDiskIsRefusedAtOpenSayingSo) {
    SmallDisk disk(dir_ / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
    const fs::path data = dir_ / "disk" / "data";
    {
        // The store is created while there is still room, and closed at the end of the block, so
        // the later refusal concerns an existing store with a value in it.
        StoreResult<std::unique_ptr<StoreWriter>> writer = StoreWriter::open(data);
        ASSERT_TRUE(writer) << writer.error().cause;
        (*writer)->saveInt("maxScore", 5);
    }
    disk.fill();
    const StoreResult<std::unique_ptr<StoreWriter>> full = StoreWriter::open(data);
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error().kind, StoreError::Kind::NoRoom) << full.error().cause;
    const std::string problem = full.error().cause;
    EXPECT_NE(problem.find((data / SqliteHostStore::kFileName).string() + ": the disk is full"), std::string::npos) << problem;

    // The same shortage met from the other side: no folder or file exists yet, and the cause must
    // still name the full disk.
    const StoreResult<std::unique_ptr<SqliteHostStore>> fresh = SqliteHostStore::open(dir_ / "disk" / "fresh");
    ASSERT_FALSE(fresh);
    EXPECT_NE(fresh.error().cause.find("the disk is full"), std::string::npos) << fresh.error().cause;
}

}  // namespace
}  // namespace hexstars
