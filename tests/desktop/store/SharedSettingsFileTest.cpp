#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/store/SharedSettingsFile.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/engine/TempDir.h"

namespace hexstars::test {
namespace {

using engine::LogBuffer;
using engine::SettingsStore;
using engine::test::TempDir;

// The game's header line, so that files written here read as the game's own.
constexpr const char* kHeader = "hexstars-settings 1";

// Points `store` at `path` through the desktop's shared keeper, writing as the tools do.
void useSharedFile(SettingsStore& store, const std::string& path,
                   SharedSettingsFile::Writing writing = SharedSettingsFile::Writing::Now) {
    store.setBackend(std::make_unique<SharedSettingsFile>(path, kHeader, writing), path, kHeader);
}

class SharedSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogBuffer::shared().setEcho(false);
        LogBuffer::shared().clear();
        store().reset();
    }
    void TearDown() override { store().reset(); }
    static SettingsStore& store() { return SettingsStore::shared(); }
    TempDir dir;
};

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
        _exit(body());
    }
    return child;
}

// The exit status of each child, in order; a child still running after `limit` is killed and
// counted as -1, so a hang fails the test instead of stalling it.
std::vector<int> waitForAll(const std::vector<pid_t>& children, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<int> statuses(children.size(), -2);
    std::size_t left = children.size();
    while (left > 0) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (statuses[i] != -2) continue;
            int status = 0;
            if (waitpid(children[i], &status, WNOHANG) == children[i]) {
                statuses[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                --left;
            }
        }
        if (left == 0) break;
        if (std::chrono::steady_clock::now() > deadline) {
            for (std::size_t i = 0; i < children.size(); ++i) {
                if (statuses[i] != -2) continue;
                kill(children[i], SIGKILL);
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

TEST_F(SharedSettingsFileTest, ManyProcessesFlushingAtOnceLoseNoKeyAndDamageNothing) {
    constexpr int kWriters = 40;
    constexpr int kRounds = 5;
    std::vector<pid_t> children;
    for (int i = 0; i < kWriters; ++i) {
        children.push_back(spawn([&, i] {
            SettingsStore& mine = SettingsStore::shared();
            useSharedFile(mine, dir.file("settings"));
            const std::string key = "writer" + std::to_string(i);
            for (int round = 1; round <= kRounds; ++round) {
                mine.setInt(key, round);
                if (!mine.flush()) return 1;
                // Read back as another process would: the key must still be there.
                SettingsStore reader;
                useSharedFile(reader, dir.file("settings"));
                if (reader.getInt(key, -1) != round) return 2;
            }
            return logMentions("damaged") ? 3 : 0;
        }));
    }
    const std::vector<int> statuses = waitForAll(children, std::chrono::seconds(60));
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_EQ(statuses[i], 0) << "writer " << i << " (1: flush failed, 2: its key was lost, 3: saw damage, -1: hung)";
    }
    useSharedFile(store(), dir.file("settings"));
    const std::map<std::string, int> all = store().entries();
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kWriters));
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_EQ(store().getInt("writer" + std::to_string(i), -1), kRounds) << "writer " << i;
    }
    EXPECT_TRUE(strayFiles(dir).empty()) << "left behind: " << strayFiles(dir).front();
    EXPECT_TRUE(LogBuffer::shared().lines().empty());
}


TEST_F(SharedSettingsFileTest, ReadsSeeWhatAnotherProcessCommittedAndAFlushKeepsIt) {
    useSharedFile(store(), dir.file("settings"));
    store().setInt("pop_refreash_nums", 1);
    ASSERT_TRUE(store().flush());
    const auto otherProcessSets = [&](const std::string& key, int value) {
        const pid_t child = spawn([&] {
            SettingsStore other;
            useSharedFile(other, dir.file("settings"));
            other.setInt(key, value);
            return other.flush() ? 0 : 1;
        });
        ASSERT_EQ(waitForAll({child}, std::chrono::seconds(20)), std::vector<int>{0});
    };

    // The other player spends the one refresh: this one must not spend it again.
    otherProcessSets("pop_refreash_nums", 0);
    EXPECT_EQ(store().getInt("pop_refreash_nums", 1), 0);

    // A count set by the tools while this one plays survives this one's next flush.
    otherProcessSets("pop_magic_nums", 9);
    store().setInt("pop_refreash_nums", 4);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(dir.read("settings"), "hexstars-settings 1\npop_magic_nums 9\npop_refreash_nums 4\n");
    EXPECT_EQ(store().getInt("pop_magic_nums", 1), 9);
}


TEST_F(SharedSettingsFileTest, AWriteNotYetFlushedIsReadBackAndKeptAfterAFailedFlush) {
    useSharedFile(store(), dir.file("settings"));
    store().setInt("a", 1);
    ASSERT_TRUE(store().flush());
    // Another process holds the lock for a moment: the flush waits for it, then merges.
    const pid_t holder = spawn([&] {
        const int fd = open(dir.file("settings.lock").c_str(), O_RDWR);
        if (flock(fd, LOCK_EX) != 0) return 1;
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
    std::filesystem::rename(dir.file("settings.lock"), dir.file("lock-aside"));
    std::filesystem::create_directory(dir.file("settings.lock"));
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(store().getInt("a", 0), 3);
    EXPECT_EQ(dir.read("settings"), "hexstars-settings 1\na 2\n");
    std::filesystem::remove(dir.file("settings.lock"));
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(dir.read("settings"), "hexstars-settings 1\na 3\n");
}


TEST_F(SharedSettingsFileTest, AFileRewrittenInPlaceWithItsOldTimeIsStillReadAfresh) {
    dir.write("settings", "hexstars-settings 1\na 1\n");
    // Old enough for the store to trust its stamp.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    useSharedFile(store(), dir.file("settings"));
    ASSERT_EQ(store().getInt("a", 0), 1);
    struct stat before {};
    ASSERT_EQ(stat(dir.file("settings").c_str(), &before), 0);
    dir.write("settings", "hexstars-settings 1\na 2\n");  // same size, same inode
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.file("settings").c_str(), times, 0), 0);
    EXPECT_EQ(store().getInt("a", 0), 2);
}


}  // namespace
}  // namespace hexstars::test
