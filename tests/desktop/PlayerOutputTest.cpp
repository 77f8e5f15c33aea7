/*
 * Makes the player's standard output unwritable and checks that the loss is reported through exit
 * status 1 and a message on stderr. A table of command lines goes through two kinds of dead
 * output, a pipe without a reader and a device that is always full. The last test does the same to
 * the state lines of a headless script, then looks at the data folder to see how the store was
 * left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

struct OutputCase {
    std::vector<std::string> words;  // after --data-dir DATA, when `tool`
    bool tool;
};

const std::vector<OutputCase> kCommands = {
    {{"store", "list"}, true},  {{"store", "dump"}, true},     {{"settings", "list"}, true},
    {{"scores"}, true},         {{"scores", "--json"}, true},  {{"--help"}, false},
    {{"--version"}, false},
};

std::string named(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// Every command's output cut off, by a pipe closed as `| head` closes it or by a full disk:
// status 1 and a message, never a silent death by SIGPIPE or a success.
class PlayerOutputLost : public ::testing::Test {
protected:
    // Tool commands get the fixture's data folder in front: {"store", "list"} runs as `--data-dir
    // DATA store list`, while `--help` runs alone.
    ProcessResult run(const OutputCase& command, const ProcessSetup& setup) {
        std::vector<std::string> args;
        if (command.tool) args = {"--data-dir", runs.dataDir().string()};
        args.insert(args.end(), command.words.begin(), command.words.end());
        return runProcessWith(playerBinary(), args, runs.folder().path(), setup);
    }

    void SetUp() override {
        // Gives the listing commands an entry each to print; a command that writes nothing would
        // never meet the dead output.
        ASSERT_EQ(runs.tool({"store", "set", "toolKey", "int", "7"}).status, 0);
        ASSERT_EQ(runs.tool({"settings", "set", "pop_magic_nums", "3"}).status, 0);
    }

    PlayerRuns runs{true};
};

TEST_F(PlayerOutputLost, ToAClosedPipeEveryCommandExitsWithStatusOne) {
    ProcessSetup setup;
    setup.closedPipeOutput = true;
    for (const OutputCase& command : kCommands) {
        const ProcessResult result = run(command, setup);
        EXPECT_EQ(result.status, 1) << named(command.words) << " (-1: killed by a signal): " << result.err;
        EXPECT_NE(result.err.find("the output cannot be written"), std::string::npos) << named(command.words) << ": " << result.err;
    }
}

TEST_F(PlayerOutputLost, ToAFullDiskEveryCommandExitsWithStatusOne) {
    ProcessSetup setup;
    // On Linux this device opens normally and fails each write with ENOSPC, so the error shows up
    // only once output is really written.
    setup.standardOutput = "/dev/full";
    for (const OutputCase& command : kCommands) {
        const ProcessResult result = run(command, setup);
        EXPECT_EQ(result.status, 1) << named(command.words) << ": " << result.err;
        EXPECT_NE(result.err.find("the output cannot be written"), std::string::npos) << named(command.words) << ": " << result.err;
    }
}

TEST_F(PlayerOutputLost, StateLinesToAClosedPipeEndThePlayerWithStatusOneAndTheStoreClosed) {
    const std::filesystem::path script = runs.folder().write("states.txt", "frames 2\nstate\nframes 2\nstate\n");
    ProcessSetup setup;
    setup.closedPipeOutput = true;
    const ProcessResult result = runProcessWith(
        playerBinary(), {"--headless", "--data-dir", runs.dataDir().string(), "--script", script.string()},
        runs.folder().path(), setup);
    EXPECT_EQ(result.status, 1) << "-1: killed by a signal; " << result.err;
    EXPECT_NE(result.err.find("states.txt:2: the state line cannot be written"), std::string::npos) << result.err;
    // A store closed by its last connection leaves no write-ahead log behind.
    EXPECT_FALSE(std::filesystem::exists(runs.dataDir() / "host.sqlite-wal")) << "the store was not closed";
    // Reads back what SetUp stored, through a fresh process: the failed run must not cost the
    // store its contents.
    const ProcessResult after = runs.tool({"store", "get", "toolKey"});
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out, "7\n");
}

}  // namespace
}  // namespace hexstars::test
