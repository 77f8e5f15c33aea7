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
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/TempDir.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"

namespace engine::test {
namespace {

// The game's header line, so that files written here read as the game's own.
constexpr const char* kHeader = "hexstars-settings 1";

class SettingsStoreTest : public ::testing::Test {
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

TEST_F(SettingsStoreTest, MissingFileGivesDefaults) {
    store().setFile(dir.file("settings"), kHeader);
    EXPECT_EQ(store().getInt("pop_magic_nums", 1), 1);
    EXPECT_TRUE(store().keys().empty());
    EXPECT_TRUE(LogBuffer::shared().lines().empty());
}

TEST_F(SettingsStoreTest, FlushedValuesAreReadBack) {
    store().setFile(dir.file("settings"), kHeader);
    store().setInt("pop_magic_nums", 3);
    store().setInt("pop_refreash_nums", -2147483647 - 1);
    ASSERT_TRUE(store().flush());
    EXPECT_FALSE(dir.exists("settings.tmp"));
    EXPECT_EQ(dir.read("settings"), "hexstars-settings 1\npop_magic_nums 3\npop_refreash_nums -2147483648\n");

    store().reset();
    store().setFile(dir.file("settings"), kHeader);
    EXPECT_EQ(store().getInt("pop_magic_nums", 0), 3);
    EXPECT_EQ(store().getInt("pop_refreash_nums", 0), -2147483647 - 1);
}

TEST_F(SettingsStoreTest, ValuesAreOnlyInMemoryUntilFlushed) {
    store().setFile(dir.file("settings"), kHeader);
    store().setInt("a", 1);
    EXPECT_FALSE(dir.exists("settings"));
    store().setFile(dir.file("settings"), kHeader);
    EXPECT_EQ(store().getInt("a", 9), 9);
}

struct DamageCase {
    const char* name;
    std::string content;
};

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndReadsGiveDefaults) {
    const std::vector<DamageCase> cases = {
        {"no header", "pop_magic_nums 3\n"},
        {"wrong version", "hexstars-settings 2\na 1\n"},
        {"not a number", "hexstars-settings 1\na one\n"},
        {"number out of range", "hexstars-settings 1\na 99999999999\n"},
        {"missing value", "hexstars-settings 1\na\n"},
        {"binary junk", std::string("\x00\x01\xff garbage", 11)},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        LogBuffer::shared().clear();
        here.write("settings", c.content);
        store().setFile(here.file("settings"), kHeader);
        EXPECT_EQ(store().getInt("a", 5), 5);
        EXPECT_FALSE(here.exists("settings"));
        ASSERT_TRUE(here.exists("settings.damaged"));
        EXPECT_EQ(here.read("settings.damaged"), c.content) << "the damaged file must be kept as it was";
        const std::vector<std::string> lines = LogBuffer::shared().lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("is damaged"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("settings.damaged"), std::string::npos) << lines[0];

        store().setInt("a", 7);
        ASSERT_TRUE(store().flush());
        EXPECT_EQ(here.read("settings.damaged"), c.content) << "a flush must not touch the damaged copy";
        EXPECT_EQ(here.read("settings"), "hexstars-settings 1\na 7\n");
    }
}

TEST_F(SettingsStoreTest, AnEarlierDamagedCopyIsNotOverwritten) {
    dir.write("settings.damaged", "first");
    dir.write("settings", "second");
    store().setFile(dir.file("settings"), kHeader);
    EXPECT_EQ(dir.read("settings.damaged"), "first");
    EXPECT_EQ(dir.read("settings.damaged.2"), "second");
}

TEST_F(SettingsStoreTest, KeysWithWhitespaceAreRefused) {
    store().setFile(dir.file("settings"), kHeader);
    for (const std::string key : {"two words", "line\nbreak", "", "tab\tkey"}) {
        store().setInt(key, 1);
        EXPECT_EQ(store().getInt(key, 0), 0);
    }
    EXPECT_TRUE(store().keys().empty());
    EXPECT_EQ(LogBuffer::shared().lines().size(), 4u);
}

TEST_F(SettingsStoreTest, FlushWithoutAFileFailsWithALogLine) {
    store().setInt("a", 1);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(LogBuffer::shared().lines().size(), 1u);
}

TEST_F(SettingsStoreTest, FlushIntoAMissingFolderFailsAndSaysSo) {
    store().setFile(dir.file("no-such-folder/settings"), kHeader);
    store().setInt("a", 1);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(LogBuffer::shared().lines().size(), 1u);
}

TEST_F(SettingsStoreTest, AWriteThatKeepsFailingIsLoggedOnceForItsCause) {
    store().setFile(dir.file("no-such-folder/settings"), kHeader);
    for (int value = 0; value < 5; ++value) {
        store().setInt("a", value);
        EXPECT_FALSE(store().flush());
    }
    const std::vector<std::string> lines = LogBuffer::shared().lines();
    ASSERT_EQ(lines.size(), 1u) << "five failed flushes of one cause";
    EXPECT_NE(lines[0].find(dir.file("no-such-folder/settings")), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("(No such file or directory)"), std::string::npos) << lines[0];
}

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

TEST_F(SettingsStoreTest, ManyProcessesFlushingAtOnceLoseNoKeyAndDamageNothing) {
    constexpr int kWriters = 40;
    constexpr int kRounds = 5;
    std::vector<pid_t> children;
    for (int i = 0; i < kWriters; ++i) {
        children.push_back(spawn([&, i] {
            SettingsStore& mine = SettingsStore::shared();
            mine.setFile(dir.file("settings"), kHeader);
            const std::string key = "writer" + std::to_string(i);
            for (int round = 1; round <= kRounds; ++round) {
                mine.setInt(key, round);
                if (!mine.flush()) return 1;
                // Read back as another process would: the key must still be there.
                SettingsStore reader;
                reader.setFile(dir.file("settings"), kHeader);
                if (reader.getInt(key, -1) != round) return 2;
            }
            return logMentions("damaged") ? 3 : 0;
        }));
    }
    const std::vector<int> statuses = waitForAll(children, std::chrono::seconds(60));
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_EQ(statuses[i], 0) << "writer " << i << " (1: flush failed, 2: its key was lost, 3: saw damage, -1: hung)";
    }
    store().setFile(dir.file("settings"), kHeader);
    const std::map<std::string, int> all = store().entries();
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kWriters));
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_EQ(store().getInt("writer" + std::to_string(i), -1), kRounds) << "writer " << i;
    }
    EXPECT_TRUE(strayFiles(dir).empty()) << "left behind: " << strayFiles(dir).front();
    EXPECT_TRUE(LogBuffer::shared().lines().empty());
}

TEST_F(SettingsStoreTest, ReadsSeeWhatAnotherProcessCommittedAndAFlushKeepsIt) {
    store().setFile(dir.file("settings"), kHeader);
    store().setInt("pop_refreash_nums", 1);
    ASSERT_TRUE(store().flush());
    const auto otherProcessSets = [&](const std::string& key, int value) {
        const pid_t child = spawn([&] {
            SettingsStore other;
            other.setFile(dir.file("settings"), kHeader);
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

TEST_F(SettingsStoreTest, AWriteNotYetFlushedIsReadBackAndKeptAfterAFailedFlush) {
    store().setFile(dir.file("settings"), kHeader);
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

TEST_F(SettingsStoreTest, AFileRewrittenInPlaceWithItsOldTimeIsStillReadAfresh) {
    dir.write("settings", "hexstars-settings 1\na 1\n");
    // Old enough for the store to trust its stamp.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    store().setFile(dir.file("settings"), kHeader);
    ASSERT_EQ(store().getInt("a", 0), 1);
    struct stat before {};
    ASSERT_EQ(stat(dir.file("settings").c_str(), &before), 0);
    dir.write("settings", "hexstars-settings 1\na 2\n");  // same size, same inode
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, dir.file("settings").c_str(), times, 0), 0);
    EXPECT_EQ(store().getInt("a", 0), 2);
}

TEST_F(SettingsStoreTest, AFileThatIsNoRegularFileIsNeitherWaitedForNorReplaced) {
    ASSERT_EQ(mkfifo(dir.file("settings").c_str(), 0644), 0);
    store().setFile(dir.file("settings"), kHeader);  // a FIFO without a writer would block an ordinary open
    EXPECT_EQ(store().getInt("a", 5), 5);
    store().setInt("a", 1);
    EXPECT_FALSE(store().flush());
    struct stat info {};
    ASSERT_EQ(lstat(dir.file("settings").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "it is left as it was";
    EXPECT_TRUE(logMentions("not a regular file"));
}

TEST_F(SettingsStoreTest, FlushListenerSeesTheWrittenFileAndDecidesTheResult) {
    std::vector<std::string> seen;
    bool keep = true;
    // Set before the file, as a host does before the game opens it.
    store().setFlushListener([&](const std::string& path) {
        seen.push_back(dir.read("settings"));
        EXPECT_EQ(path, dir.file("settings"));
        return keep;
    });
    store().setFile(dir.file("settings"), kHeader);
    store().setInt("a", 1);
    EXPECT_TRUE(store().flush());
    keep = false;
    store().setInt("a", 2);
    EXPECT_FALSE(store().flush()) << "a copy the host could not keep is a failed flush";
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::string(kHeader) + "\na 1\n") << "the listener runs after the file is in place";

    store().setFile(dir.file("no-such-folder/settings"), kHeader);
    store().setInt("a", 3);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(seen.size(), 2u) << "a flush that wrote nothing is not reported to the listener";

    store().reset();
    store().setFile(dir.file("settings"), kHeader);
    store().setInt("a", 4);
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(seen.size(), 2u) << "reset drops the listener";
}

}  // namespace
}  // namespace engine::test
