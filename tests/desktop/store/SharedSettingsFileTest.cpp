/*
 * Checks that several processes can share one settings file without losing each other's changes. A
 * test points a SettingsStore at a file in its temporary folder through a SharedSettingsFile
 * keeper, and forked children play the other processes, reporting by exit status. Changes stay
 * with the process that made them until a flush merges them into the file under settings.lock,
 * while reads pick up what others have committed. The rest covers writes that fail, writing on a
 * thread, and temporary files left by stopped writers.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/store/SharedSettingsFile.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/engine/platform/SettingsStoreFixture.h"

namespace hexstars::test {
namespace {

using engine::LogBuffer;
using engine::SettingsStore;
using engine::test::TempDir;

constexpr const char* kHeader = engine::test::kSettingsHeader;

// Points `store` at `path` through the desktop's shared keeper, writing as the tools do; the
// caller keeps the keeper for as long as the store uses it.
[[nodiscard]] std::unique_ptr<SharedSettingsFile> useSharedFile(SettingsStore& store, const std::string& path,
                   SharedSettingsFile::Writing writing = SharedSettingsFile::Writing::Now) {
    auto keeper = std::make_unique<SharedSettingsFile>(path, kHeader, writing);
    // The store gets a plain pointer and does not own the keeper.
    store.setBackend(keeper.get(), path, kHeader);
    return keeper;
}

class SharedSettingsFileTest : public engine::test::SettingsStoreFixture {};

// Searches the calling process's own log. A child has a copy from the fork onwards, so what it
// logs is not seen by the parent and must be reported through its exit status.
bool logMentions(const std::string& part) {
    for (const std::string& line : LogBuffer::shared().lines()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

// Runs `body` in a child process, whose exit status is the result of the body (0: fine).
template <typename Body>
pid_t spawn(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        LogBuffer::shared().setEcho(false);
        // _exit ends the child without returning into the test runner, and without running exit
        // handlers or flushing output buffers copied from the parent. The body's own objects, its
        // keeper among them, are destroyed before that, as the body returns.
        _exit(body());
    }
    return child;
}

// The exit status of each child, in order; a child still running after `limit` is killed and
// counted as -1, so a hang fails the test instead of stalling it.
std::vector<int> waitForAll(const std::vector<pid_t>& children, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // -2 marks a child not yet collected; it can be neither an exit status (0 to 255) nor the -1
    // of a killed child.
    std::vector<int> statuses(children.size(), -2);
    std::size_t left = children.size();
    while (left > 0) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (statuses[i] != -2) continue;
            int status = 0;
            // WNOHANG gives 0 at once for a child still running, so one slow child does not hold
            // up the others or the deadline check.
            if (waitpid(children[i], &status, WNOHANG) == children[i]) {
                // A child ended by a signal, such as a crash, has no exit status and counts as -1
                // too.
                statuses[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                --left;
            }
        }
        if (left == 0) break;
        if (std::chrono::steady_clock::now() > deadline) {
            for (std::size_t i = 0; i < children.size(); ++i) {
                if (statuses[i] != -2) continue;
                kill(children[i], SIGKILL);
                // The blocking wait is short after SIGKILL and collects the child, so that no
                // zombie stays behind.
                waitpid(children[i], nullptr, 0);
                statuses[i] = -1;
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return statuses;
}

// The folder's file names other than the settings and their lock: leftovers of a writer.
std::vector<std::string> strayFiles(const TempDir& dir) {
    std::vector<std::string> stray;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name != "settings" && name != "settings.lock") stray.push_back(name);
    }
    return stray;
}

// Forty writers with five flushes each, and a key for each writer: a flush that wrote only its own
// view of the file, without merging, would wipe out keys of the others.
TEST_F(SharedSettingsFileTest, ManyProcessesFlushingAtOnceLoseNoKeyAndDamageNothing) {
    constexpr int kWriters = 40;
    constexpr int kRounds = 5;
    std::vector<pid_t> children;
    for (int i = 0; i < kWriters; ++i) {
        children.push_back(spawn([&, i] {
            // After the fork this is the child's own copy of the shared store, so the children
            // meet only in the file.
            SettingsStore& mine = SettingsStore::shared();
            const auto keeper = useSharedFile(mine, dir.file("settings"));
            const std::string key = "writer" + std::to_string(i);
            for (int round = 1; round <= kRounds; ++round) {
                mine.setInt(key, round);
                if (!mine.flush()) return 1;
                // Read back as another process would: the key must still be there.
                SettingsStore reader;
                // The second store has no changes in memory, so the value must come from the file;
                // the fallback -1 is no round's number.
                const auto keeper = useSharedFile(reader, dir.file("settings"));
                if (reader.getInt(key, -1) != round) return 2;
            }
            return logMentions("damaged") ? 3 : 0;
        }));
    }
    const std::vector<int> statuses = waitForAll(children, std::chrono::seconds(60));
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_EQ(statuses[i], 0) << "writer " << i << " (1: flush failed, 2: its key was lost, 3: saw damage, -1: hung)";
    }
    const auto keeper = useSharedFile(store(), dir.file("settings"));
    const std::map<std::string, int> all = store().entries();
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kWriters));
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_EQ(store().getInt("writer" + std::to_string(i), -1), kRounds) << "writer " << i;
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(strayFiles(dir).empty()) << "left behind: " << strayFiles(dir).front();
    EXPECT_TRUE(LogBuffer::shared().lines().empty());
}


TEST_F(SharedSettingsFileTest, ReadsSeeWhatAnotherProcessCommittedAndAFlushKeepsIt) {
    const auto keeper = useSharedFile(store(), dir.file("settings"));
    store().setInt("pop_refreash_nums", 1);
    ASSERT_TRUE(store().flush());
    const auto otherProcessSets = [&](const std::string& key, int value) {
        // The child works on a copy of the parent's memory, so the captured references hold, but
        // what it sets reaches this store only through the file.
        const pid_t child = spawn([&] {
            SettingsStore other;
            const auto keeper = useSharedFile(other, dir.file("settings"));
            other.setInt(key, value);
            return other.flush() ? 0 : 1;
        });
        // Waiting here makes sure the child's change is in the file before the test goes on.
        ASSERT_EQ(waitForAll({child}, std::chrono::seconds(20)), std::vector<int>{0});
    };

    // The other player spends the one refresh: this one must not spend it again.
    otherProcessSets("pop_refreash_nums", 0);
    // This store wrote 1 itself and the fallback is 1 as well, so 0 can only have come from the
    // file.
    EXPECT_EQ(store().getInt("pop_refreash_nums", 1), 0);

    // A count set by the tools while this one plays survives this one's next flush.
    otherProcessSets("pop_magic_nums", 9);
    // Only this key is changed here: 4 replaces the 0 in the file, and the 9 for the other key is
    // taken over from it.
    store().setInt("pop_refreash_nums", 4);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(dir.read("settings"), "hexstars-settings 1\npop_magic_nums 9\npop_refreash_nums 4\n");
    EXPECT_EQ(store().getInt("pop_magic_nums", 1), 9);
}


TEST_F(SharedSettingsFileTest, AWriteNotYetFlushedIsReadBackAndKeptAfterAFailedFlush) {
    const auto keeper = useSharedFile(store(), dir.file("settings"));
    store().setInt("a", 1);
    // The lock file has to exist after this, as the child below opens it without O_CREAT.
    ASSERT_TRUE(store().flush());
    // Another process holds the lock for a moment: the flush waits for it, then merges.
    const pid_t holder = spawn([&] {
        const int fd = open(dir.file("settings.lock").c_str(), O_RDWR);
        if (flock(fd, LOCK_EX) != 0) return 1;
        // The lock goes when the child exits and its descriptor closes. The parent starts 50 ms
        // in, which leaves the flush about 250 ms to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return 0;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    store().setInt("a", 2);
    EXPECT_EQ(store().getInt("a", 0), 2) << "the process reads its own write";
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(waitForAll({holder}, std::chrono::seconds(20)), std::vector<int>{0});
    EXPECT_EQ(dir.read("settings"), "hexstars-settings 1\na 2\n");

    // A flush that cannot write keeps the value for this process and for the next flush.
    store().setInt("a", 3);
    // A folder in the lock's place cannot be opened for writing, not even by root, for whom
    // removed permissions would not make the flush fail.
    std::filesystem::rename(dir.file("settings.lock"), dir.file("lock-aside"));
    std::filesystem::create_directory(dir.file("settings.lock"));
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(store().getInt("a", 0), 3);
    EXPECT_EQ(dir.read("settings"), "hexstars-settings 1\na 2\n");
    std::filesystem::remove(dir.file("settings.lock"));
    // There is no new setInt before this flush: the 3 it writes is the one kept from the failed
    // attempt.
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(dir.read("settings"), "hexstars-settings 1\na 3\n");
}


TEST_F(SharedSettingsFileTest, AFileRewrittenInPlaceWithItsOldTimeIsStillReadAfresh) {
    dir.write("settings", "hexstars-settings 1\na 1\n");
    // Old enough for the store to trust its stamp.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    const auto keeper = useSharedFile(store(), dir.file("settings"));
    ASSERT_EQ(store().getInt("a", 0), 1);
    struct stat before {};
    ASSERT_EQ(stat(dir.file("settings").c_str(), &before), 0);
    dir.write("settings", "hexstars-settings 1\na 2\n");  // same size, same inode
    // With the old modification time put back, size, inode and that time all match what the store
    // saw before. utimensat cannot put back the change time, which the rewrite has moved on.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.file("settings").c_str(), times, 0), 0);
    EXPECT_EQ(store().getInt("a", 0), 2);
}



TEST_F(SharedSettingsFileTest, CountChangesOfManyProcessesAtOnceAllAddUp) {
    const auto keeper = useSharedFile(store(), dir.file("settings"));
    store().setInt("pop_refreash_nums", 100);
    ASSERT_TRUE(store().flush());
    constexpr int kPlayers = 10;
    constexpr int kSpends = 5;
    std::vector<pid_t> children;
    for (int i = 0; i < kPlayers; ++i) {
        children.push_back(spawn([&] {
            SettingsStore mine;
            const auto keeper = useSharedFile(mine, dir.file("settings"));
            for (int spend = 0; spend < kSpends; ++spend) {
                // addInt records a difference, not a result. Were values set instead, two players
                // who both read 100 would both write 99 and one spend would be lost.
                mine.addInt("pop_refreash_nums", -1, 1);
                if (!mine.flush()) return 1;
            }
            return 0;
        }));
    }
    for (int status : waitForAll(children, std::chrono::seconds(60))) EXPECT_EQ(status, 0);
    // 100 - 10 * 5 leaves 50.
    EXPECT_EQ(store().getInt("pop_refreash_nums", 0), 100 - kPlayers * kSpends);
}

TEST_F(SharedSettingsFileTest, TheWritingThreadKeepsWhatItCannotWriteAndNamesItAtClose) {
    auto keeper = std::make_unique<SharedSettingsFile>(dir.file("settings"), kHeader, SharedSettingsFile::Writing::OnThread);
    SharedSettingsFile& shared = *keeper;
    store().setBackend(keeper.get(), dir.file("settings"), kHeader);
    // The key is missing, so the change starts from the last argument: 1 + 2 = 3.
    store().addInt("pop_magic_nums", 2, 1);
    EXPECT_TRUE(store().flush()) << "handed to the thread";
    // On the thread a true flush says only that the change was handed over, so the file may be
    // looked at only after the thread has settled.
    ASSERT_TRUE(shared.waitUntilSettled(std::chrono::milliseconds(20000)));
    EXPECT_EQ(dir.read("settings"), "hexstars-settings 1\npop_magic_nums 3\n");

    std::filesystem::remove(dir.file("settings.lock"));
    std::filesystem::create_directory(dir.file("settings.lock"));
    // From here on no write can succeed. The two changes take the game's value from 3 to 2 and
    // then 1, while the file stays at 3.
    store().addInt("pop_magic_nums", -1, 1);
    EXPECT_TRUE(store().flush());
    ASSERT_TRUE(shared.waitUntilSettled(std::chrono::milliseconds(20000)));
    store().addInt("pop_magic_nums", -1, 1);
    EXPECT_TRUE(store().flush());
    ASSERT_TRUE(shared.waitUntilSettled(std::chrono::milliseconds(20000)));
    EXPECT_EQ(store().getInt("pop_magic_nums", 0), 1) << "the game reads what it wrote";
    // Both failed writes have the same cause, the blocked lock, and are reported once.
    EXPECT_EQ(shared.takeProblems().size(), 1u) << "one line per cause";
    const StoreClosing closing = shared.close();
    EXPECT_TRUE(closing.failedOnTheWay);
    // Asserted, because the next line reads through it.
    ASSERT_TRUE(closing.unsaved);
    const std::string* unsaved = &closing.unsaved->cause;
    EXPECT_NE(unsaved->find("could not save \"pop_magic_nums\" in " + dir.file("settings")), std::string::npos) << *unsaved;
    EXPECT_EQ(dir.read("settings"), "hexstars-settings 1\npop_magic_nums 3\n");
}

TEST_F(SharedSettingsFileTest, StaleTemporaryFilesOfStoppedWritersAreRemovedAtOpen) {
    dir.write("settings", "hexstars-settings 1\na 1\n");
    dir.write("settings.Ab12Cd", "hexstars-settings 1\na 9\n");  // a writer killed long ago
    dir.write("settings.Ef34Gh", "hexstars-settings 1\na 8\n");  // long ago, but still being written
    dir.write("settings.Ij56Kl", "hexstars-settings 1\na 7\n");  // a writer at work just now
    dir.write("settings.keep", "not a temporary file");
    const timespec old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    // settings.keep is made old too, so that its age cannot be what spares it, only its name.
    // settings.Ij56Kl is left out and keeps its new time.
    for (const char* name : {"settings.Ab12Cd", "settings.Ef34Gh", "settings.keep"}) {
        ASSERT_EQ(utimensat(AT_FDCWD, dir.file(name).c_str(), old, 0), 0);
    }
    const pid_t writer = spawn([&] {
        // The lock is held for 1.5 seconds, and the parent waits 300 ms before it opens the
        // keeper, so the clean-up normally finds this old file locked.
        const int fd = open(dir.file("settings.Ef34Gh").c_str(), O_RDWR);
        if (fd < 0 || flock(fd, LOCK_EX) != 0) return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return 0;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Opening the keeper does the clean-up; no flush is needed for it.
    const auto keeper = useSharedFile(store(), dir.file("settings"));
    EXPECT_EQ(waitForAll({writer}, std::chrono::seconds(20)), std::vector<int>{0});
    EXPECT_FALSE(dir.exists("settings.Ab12Cd"));
    EXPECT_TRUE(dir.exists("settings.Ef34Gh")) << "a locked one is in use";
    EXPECT_TRUE(dir.exists("settings.Ij56Kl")) << "a new one is in use";
    EXPECT_TRUE(dir.exists("settings.keep"));
    EXPECT_EQ(store().getInt("a", 0), 1);
    EXPECT_TRUE(logMentions("settings.Ab12Cd"));
}

}  // namespace
}  // namespace hexstars::test
