/*
 * Runs the player as separate processes on a real data folder and checks that values are kept, or
 * their loss is reported, when the folder is read-only, the disk is full, the database is locked
 * or several processes write at once. The scripted tests first write a starting value with a tool
 * run, then set up the trouble, play a script and judge the exit status, the error text and, where
 * the game runs on, the JSON lines in the state file. The read-only modes, the filler and the lock
 * come after that first write, because it needs a writable store.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Counts newline characters, so a message that does not end its line gives 0 and fails a check for
// exactly one line.
int linesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Counts lines, not occurrences: "x x\nx" searched for "x" gives 2. Empty text gives 0.
int linesContaining(const std::string& text, const std::string& part) {
    int count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then becomes size + 1,
        // which ends the loop.
        if (end == std::string::npos) end = text.size();
        count += text.substr(start, end - start).find(part) != std::string::npos ? 1 : 0;
        start = end + 1;
    }
    return count;
}

// Runs the player as someone who may read the data folder but not write what root made in
// it (file modes suffice for anyone else).
ProcessResult asUnprivileged(const std::vector<std::string>& args, const fs::path& scratch) {
    return runUnprivileged(args, scratch);
}

// A small file system of its own mounted on `where`, when this process may mount one (root).
class SmallDisk {
public:
    // A refused mount is not an error here: mounted() stays false and the test skips itself. The
    // mount hides whatever the folder held before, so values meant for the small disk must be
    // written after this.
    explicit SmallDisk(const fs::path& where) : where_(where) {
        fs::create_directories(where_);
        mounted_ = mount("hexstars-test", where_.c_str(), "tmpfs", 0, "size=2m") == 0;
    }
    // MNT_DETACH takes the mount out of the tree even if something still has a file open on it. A
    // SmallDisk local to a test body is destroyed before the fixture's members, so the mount is
    // gone by the time `runs` is torn down.
    ~SmallDisk() {
        if (mounted_) umount2(where_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Fills the disk with a file in `folder` (on the disk), then leaves `room` bytes free.
    void fillLeaving(const fs::path& folder, std::uintmax_t room) const {
        const fs::path filler = folder / "filler";
        {
            // The inner block closes the stream before the size is read, so the size does not miss
            // bytes still in the stream's buffer.
            std::ofstream out(filler, std::ios::binary);
            const std::string block(4096, 'x');
            // The loop has no other end than a failed write, so it must run only on a disk of
            // limited size.
            while (out.write(block.data(), block.size())) {
            }
        }
        const std::uintmax_t size = fs::file_size(filler);
        // Cutting the file gives space back: with a filler of 2000000 bytes and a room of 45056,
        // it shrinks to 1954944. A room of 0 leaves the file as it is, and a filler no bigger than
        // the room is emptied.
        fs::resize_file(filler, size > room ? size - room : 0);
    }

private:
    fs::path where_;
    bool mounted_ = false;
};

class PlayerStores : public ::testing::Test {
protected:
    // Script and state file lie in the scratch folder, not in the data folder, so a full disk
    // mounted on the data folder stops neither of them. Each call overwrites script.txt.
    ProcessResult playHeadless(const std::string& script, const fs::path& stateFile) {
        const fs::path scriptFile = runs.folder().write("script.txt", script);
        return runProcess(playerBinary(),
                          {"--headless", "--data-dir", runs.dataDir().string(), "--seed", "3", "--script",
                           scriptFile.string(), "--state-out", stateFile.string()},
                          runs.folder().path());
    }

    // Googletest builds a new fixture object for each test, so no test sees the values another one
    // stored.
    PlayerRuns runs{true};
};

// One way to make the store unwritable: the modes put on host.sqlite and on its folder, and the
// cause that must end the error line. The name also serves as the data folder's name, which keeps
// the cases apart.
struct UnwritableCase {
    const char* name;
    fs::perms fileMode;
    fs::perms folderMode;
    const char* cause;
};

TEST_F(PlayerStores, AStoreThatCannotBeWrittenRefusesToStartWithOneLine) {
    const UnwritableCase cases[] = {
        {"read-only file", fs::perms(0444), fs::perms(0777), "the file is read-only"},
        {"read-only folder", fs::perms(0644), fs::perms(0555), "the folder is read-only"},
    };
    const fs::path script = runs.folder().write("frames.txt", "frames 3\n");
    // The player runs as another user here, who needs search permission on this folder to reach
    // the script and the data.
    fs::permissions(runs.folder().path(), fs::perms(0755));
    for (const UnwritableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = runs.folder() / c.name;
        // This run creates host.sqlite while the folder is still writable; the modes below need an
        // existing file.
        ASSERT_EQ(runProcess(playerBinary(), {"--data-dir", data.string(), "store", "set", "isFirst", "bool", "false"},
                             runs.folder().path())
                      .status,
                  0);
        fs::permissions(data / "host.sqlite", c.fileMode);
        fs::permissions(data, c.folderMode);
        const ProcessResult result =
            asUnprivileged({"--headless", "--data-dir", data.string(), "--script", script.string()}, runs.folder().path());
        // Write permission comes back before any check, since without it a user other than root
        // could not delete the folder's contents.
        fs::permissions(data, fs::perms(0755));
        EXPECT_EQ(result.status, 1) << result.err;
        // Refused at opening or at the check that follows: either way one line names the file and the cause.
        EXPECT_EQ(result.err.rfind("hexstars: cannot ", 0), 0u) << result.err;
        const std::string ending = (data / "host.sqlite").string() + ": " + c.cause + "\n";
        EXPECT_TRUE(result.err.ends_with(ending)) << result.err;
        EXPECT_EQ(linesOf(result.err), 1) << result.err;
    }
}

TEST_F(PlayerStores, AFullDiskRefusesToStartWithOneLine) {
    // The mount comes before the first store command, so that host.sqlite is created on the small
    // disk and not beneath it.
    SmallDisk disk(runs.dataDir());
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
    ASSERT_EQ(runs.tool({"store", "set", "isFirst", "bool", "false"}).status, 0);
    // With no room left, the player must already fail at its start, before the script plays.
    disk.fillLeaving(runs.dataDir(), 0);
    const ProcessResult result = playHeadless("frames 3\n", runs.folder() / "state.jsonl");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(linesOf(result.err), 1) << result.err;
    EXPECT_NE(result.err.find((runs.dataDir() / "host.sqlite").string() + ": the disk is full"), std::string::npos) << result.err;
}

TEST_F(PlayerStores, ADiskThatFillsDuringPlayIsReportedOnceAndEndsWithStatusOne) {
    SmallDisk disk(runs.dataDir());
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
    ASSERT_EQ(runs.tool({"store", "set", "notFirstRun", "bool", "true"}).status, 0);
    // Room for the start and not much more: the saves of a new game and of leaving it fail.
    disk.fillLeaving(runs.dataDir(), 44 * 1024);
    const fs::path stateFile = runs.folder() / "state.jsonl";
    const ProcessResult result = playHeadless(std::string(kToNewGame) + "back\nwait 3\nstate\n", stateFile);
    EXPECT_EQ(result.status, 1) << result.err;
    // Both the new game and leaving it try to save, yet the same cause may be reported in one line
    // only.
    EXPECT_EQ(linesContaining(result.err, "host store: cannot save"), 1) << "once per cause: " << result.err;
    EXPECT_NE(result.err.find("the disk is full; the game keeps the values and tries again"), std::string::npos) << result.err;
    // This is a second message, separate from the one during play: it sums up at exit what never
    // reached the disk.
    EXPECT_EQ(linesContaining(result.err, "hexstars: could not save"), 1) << result.err;
    EXPECT_NE(result.err.find("\"haveMap\""), std::string::npos) << "the end names what was not kept: " << result.err;

    // The game went on with what it saved: the state line shows it.
    const std::vector<std::string> lines = readLines(stateFile);
    ASSERT_EQ(lines.size(), 1u);
    std::optional<JsonValue> state = JsonValue::parse(lines[0]);
    ASSERT_TRUE(state);
    EXPECT_TRUE((*state)["store"]["host"]["haveMap"]["value"].asBool());
}

// Another connection holds the write lock while the player starts and plays. The first state line
// is taken after leaving a new game, the second after a tap that continues the saved one.
TEST_F(PlayerStores, ALockHeldByAnotherProcessDropsNoSaveAndTheSaveIsContinuedOnce) {
    ASSERT_EQ(runs.tool({"store", "set", "notFirstRun", "bool", "true"}).status, 0);
    // Atomic because the holder thread sets it while the main thread polls it; the player starts
    // only once the lock is really held.
    std::atomic<bool> locked{false};
    std::thread holder([&] {
        sqlite3* db = nullptr;
        sqlite3_open((runs.dataDir() / "host.sqlite").c_str(), &db);
        // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first
        // write statement, and none follows here.
        locked = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        std::this_thread::sleep_for(3s);  // longer than any wait for a lock that gives up
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    while (!locked) std::this_thread::sleep_for(1ms);
    const fs::path stateFile = runs.folder() / "state.jsonl";
    const ProcessResult result =
        playHeadless(std::string(kToNewGame) + "back\nwait 3\nstate\ntap 240 180\nwait 6\nstate\n", stateFile);
    // Joining first makes sure the lock is released and the connection closed before the tool runs
    // below read the database.
    holder.join();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("cannot save"), std::string::npos) << result.err;

    const std::vector<std::string> lines = readLines(stateFile);
    ASSERT_EQ(lines.size(), 2u);
    std::optional<JsonValue> saved = JsonValue::parse(lines[0]);
    std::optional<JsonValue> continued = JsonValue::parse(lines[1]);
    ASSERT_TRUE(saved && continued);
    EXPECT_TRUE((*saved)["store"]["host"]["haveMap"]["value"].asBool());
    EXPECT_EQ((*continued)["scene"].asString(), "game");
    EXPECT_FALSE((*continued)["store"]["host"]["haveMap"]["value"].asBool());
    // The continue consumed the save (the state line above); the end of the script saved the
    // continued game again, through the lock that was held while it played.
    EXPECT_EQ(runs.tool({"store", "get", "haveMap"}).out, "true\n") << "the game in progress was not kept at exit";
    EXPECT_EQ(runs.tool({"store", "get", "guanKa"}).out, "0\n");
}

// No run finds a prepared folder: all of them race to create the folder and the database, and each
// must still store its own key.
TEST_F(PlayerStores, ThirtyFirstUsesOfAFreshFolderAtOnceAllSucceed) {
    constexpr int kRuns = 30;
    // Collisions of first opens are a matter of timing: a few fresh folders give them a chance.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path data = runs.folder() / ("fresh-" + std::to_string(round));
        // Sized in advance, so each thread writes to its own element and the vector never
        // reallocates under them; no lock is needed.
        std::vector<ProcessResult> results(kRuns);
        std::vector<std::thread> tools;
        for (int i = 0; i < kRuns; ++i) {
            // The index is captured by value because the loop goes on changing it. The references
            // stay valid since the threads are joined within this round.
            tools.emplace_back([&, i] {
                results[i] = runProcess(playerBinary(),
                                        {"--data-dir", data.string(), "store", "set", "k" + std::to_string(i), "int", std::to_string(i)},
                                        runs.folder().path());
            });
        }
        for (std::thread& tool : tools) tool.join();
        for (int i = 0; i < kRuns; ++i) EXPECT_EQ(results[i].status, 0) << "run " << i << ": " << results[i].err;
        const ProcessResult listed = runProcess(playerBinary(), {"--data-dir", data.string(), "store", "list"}, runs.folder().path());
        // The keys k0 to k29 differ, so a lost write shows as fewer than 30 lines even if its run
        // reported success.
        EXPECT_EQ(linesOf(listed.out), kRuns) << listed.err;
    }
}

// If a run read the settings, added its key and wrote them back without regard to the others, keys
// would vanish; all 40 must be listed.
TEST_F(PlayerStores, ManySettingsSetRunsAtOnceKeepEveryKey) {
    constexpr int kRuns = 40;
    std::vector<ProcessResult> results(kRuns);
    std::vector<std::thread> tools;
    for (int i = 0; i < kRuns; ++i) {
        tools.emplace_back([&, i] { results[i] = runs.tool({"settings", "set", "key" + std::to_string(i), std::to_string(i)}); });
    }
    for (std::thread& tool : tools) tool.join();
    for (int i = 0; i < kRuns; ++i) EXPECT_EQ(results[i].status, 0) << "run " << i << ": " << results[i].err;
    const ProcessResult listed = runs.tool({"settings", "list"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(linesOf(listed.out), kRuns) << listed.out;
    for (int i = 0; i < kRuns; ++i) {
        // The tab and the newline bound both parts, so key1 with value 1 is not found inside the
        // line of key11.
        const std::string line = "key" + std::to_string(i) + "\t" + std::to_string(i) + "\n";
        EXPECT_NE(listed.out.find(line), std::string::npos) << line;
    }
    for (const auto& entry : fs::directory_iterator(runs.dataDir())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
}

// Starts the player and returns at once; its output goes to files in `scratch`.
pid_t startPlayer(const std::vector<std::string>& args, const fs::path& scratch) {
    std::vector<std::string> words{playerBinary()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `words`, which must not change or go away before
    // execv. Building them before fork leaves the child only plain system calls to make, which
    // matters if other threads exist.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string out = (scratch / "background-out.txt").string();
    const std::string err = (scratch / "background-err.txt").string();
    const pid_t child = fork();
    if (child == 0) {
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output that
        // the child inherited from the test process.
        _exit(127);
    }
    return child;
}

// The exit status, or -1 when it did not exit by itself within `limit` (it is killed then).
int waitForExit(pid_t child, std::chrono::seconds limit) {
    const auto giveUpAt = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // WNOHANG returns 0 while the child still runs, so the loop can watch the time limit.
    while (waitpid(child, &status, WNOHANG) != child) {
        if (std::chrono::steady_clock::now() > giveUpAt) {
            kill(child, SIGKILL);
            // After the kill this wait may block; it collects the child so that no zombie stays
            // behind.
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(1ms);
    }
    // A player ended by a signal also gives -1, which no expected status equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PlayerStores, ASettingsSetDuringPlayIsSeenAndNotOverwritten) {
    ASSERT_EQ(runs.tool({"store", "set", "notFirstRun", "bool", "true"}).status, 0);
    const fs::path stateFile = runs.folder() / "state.jsonl";
    // The player is held still after its first state line, while the tools change a count;
    // then it spends a refresh, which writes the settings file.
    const fs::path script =
        runs.folder().write("refresh.txt", std::string(kToNewGame) + "state\nwait 20\ntap 400 630\nwait 1\nstate\n");
    const pid_t player = startPlayer({"--headless", "--data-dir", runs.dataDir().string(), "--seed", "3", "--script",
                                      script.string(), "--state-out", stateFile.string()},
                                     runs.folder().path());
    // A failed fork gives -1, and kill with -1 would signal every process this one may signal, so
    // the test must stop here.
    ASSERT_GT(player, 0);
    const auto giveUpAt = std::chrono::steady_clock::now() + 60s;
    while (readLines(stateFile).empty() && std::chrono::steady_clock::now() < giveUpAt) std::this_thread::sleep_for(1ms);
    // Holding the player still puts the tool's write between its two state lines, however long the
    // tool takes.
    kill(player, SIGSTOP);
    const ProcessResult set = runs.tool({"settings", "set", "pop_magic_nums", "9"});
    // The player is resumed before the tool's status is checked; a failed ASSERT returns at once
    // and would leave it stopped.
    kill(player, SIGCONT);
    ASSERT_EQ(set.status, 0) << set.err;
    ASSERT_EQ(waitForExit(player, 60s), 0) << readText(runs.folder() / "background-err.txt");

    const std::vector<std::string> lines = readLines(stateFile);
    ASSERT_EQ(lines.size(), 2u);
    std::optional<JsonValue> before = JsonValue::parse(lines[0]);
    std::optional<JsonValue> after = JsonValue::parse(lines[1]);
    ASSERT_TRUE(before && after);
    EXPECT_FALSE((*before)["store"]["settings"].has("pop_magic_nums"));
    EXPECT_EQ((*after)["store"]["settings"]["pop_magic_nums"].asInt(), 9) << "the player sees the tools' write";
    EXPECT_EQ((*after)["store"]["settings"]["pop_refreash_nums"].asInt(), 0) << "the refresh was spent";
    // The file must hold both changes: a player that wrote back only the settings it read at its
    // start would drop the 9.
    EXPECT_EQ(runs.tool({"settings", "list"}).out, "pop_magic_nums\t9\npop_refreash_nums\t0\n");
}

}  // namespace
}  // namespace hexstars::test
