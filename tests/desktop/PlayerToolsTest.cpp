/*
 * Runs the player's store, settings and scores commands and checks what they print, what they
 * refuse and the exit status. Setting and getting are separate processes, so a value that comes
 * back has passed through the data folder. In these cases status 2 answers a command line that is
 * wrong in itself, and status 1 a proper command that finds no value, cannot read its data or
 * cannot write its output. Tables of values and mistakes drive most checks, and error texts are
 * matched by a part of the message.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

namespace hexstars::test {
namespace {

// Makes the 110 cells of a 10x11 board as one comma-separated word: 0,1,2,3,4,5,0 and so on up to
// cell 109, which is 1. The dump test computes the same i % 6 for each cell, so the two must
// change together.
std::string boardValues() {
    std::string values;
    for (int i = 0; i < 110; ++i) values += (i ? "," : "") + std::to_string(i % 6);
    return values;
}

// One value in both its forms: the words that set it and the text that shows it. The first set
// word is the kind, which the list check relies on.
struct StoredValue {
    std::string key;
    std::vector<std::string> setWords;  // after "set KEY"
    std::string shown;                  // as get and list show it
};

// The two int limits catch a value that is narrowed or loses its sign. For ints, the size and the
// cells are two words when set but one text with a space when shown; 0x0 has no cells and so no
// second word and no trailing space.
const std::vector<StoredValue> kValues = {
    {"score", {"int", "4560"}, "4560"},
    {"low", {"int", "-2147483648"}, "-2147483648"},
    {"high", {"int", "2147483647"}, "2147483647"},
    {"haveMap", {"bool", "true"}, "true"},
    {"notFirstRun", {"bool", "false"}, "false"},
    {"currMap", {"ints", "10x11", boardValues()}, "10x11 " + boardValues()},
    {"small", {"ints", "2x3", "-1,0,1,2,3,4"}, "2x3 -1,0,1,2,3,4"},
    {"nothing", {"ints", "0x0"}, "0x0"},
};

class PlayerTools : public ::testing::Test {
protected:
    PlayerRuns runs{true};
};

TEST_F(PlayerTools, StoreSetThenGetGivesBackEveryKindOfValue) {
    for (const StoredValue& value : kValues) {
        std::vector<std::string> set{"store", "set", value.key};
        // For "small" this gives: store set small ints 2x3 -1,0,1,2,3,4.
        set.insert(set.end(), value.setWords.begin(), value.setWords.end());
        const ProcessResult written = runs.tool(set);
        ASSERT_EQ(written.status, 0) << value.key << ": " << written.err;
        const ProcessResult read = runs.tool({"store", "get", value.key});
        EXPECT_EQ(read.status, 0) << read.err;
        EXPECT_EQ(read.out, value.shown + "\n") << value.key;
    }
    const ProcessResult listed = runs.tool({"store", "list"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    for (const StoredValue& value : kValues) {
        const std::string kind = value.setWords[0];
        // A list line is key, tab, kind, tab, value. Searching for the whole line leaves the order
        // of the keys open.
        EXPECT_NE(listed.out.find(value.key + "\t" + kind + "\t" + value.shown + "\n"), std::string::npos) << value.key;
    }
}

TEST_F(PlayerTools, StoreDumpIsOneJsonObjectOfEveryValue) {
    for (const StoredValue& value : kValues) {
        std::vector<std::string> set{"store", "set", value.key};
        set.insert(set.end(), value.setWords.begin(), value.setWords.end());
        ASSERT_EQ(runs.tool(set).status, 0);
    }
    const ProcessResult dumped = runs.tool({"store", "dump"});
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    std::string problem;
    std::optional<JsonValue> dump = JsonValue::parse(dumped.out, &problem);
    ASSERT_TRUE(dump) << problem << ": " << dumped.out;
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not be
    // an int constant.
    EXPECT_EQ((*dump)["low"]["value"].asInt(), -2147483647 - 1);
    EXPECT_TRUE((*dump)["haveMap"]["value"].asBool());
    EXPECT_EQ((*dump)["haveMap"]["kind"].asString(), "bool");
    // A reference into `dump`, which must therefore outlive it.
    const JsonValue& board = (*dump)["currMap"];
    EXPECT_EQ(board["rows"].asInt(), 10);
    EXPECT_EQ(board["cols"].asInt(), 11);
    ASSERT_EQ(board["value"].size(), 110u);
    for (int i = 0; i < 110; ++i) EXPECT_EQ(board["value"][i].asInt(), i % 6) << "cell " << i;
    // An empty array is still a stored value, with no elements in its dump.
    EXPECT_EQ((*dump)["nothing"]["value"].size(), 0u);
}

TEST_F(PlayerTools, StoreSetReplacesAValueOfAnotherKind) {
    // The same key is set with two kinds; get must show the later one, with no trace of the int.
    ASSERT_EQ(runs.tool({"store", "set", "k", "int", "5"}).status, 0);
    ASSERT_EQ(runs.tool({"store", "set", "k", "bool", "true"}).status, 0);
    EXPECT_EQ(runs.tool({"store", "get", "k"}).out, "true\n");
}

TEST_F(PlayerTools, SettingsSetThenGetGivesBackTheValue) {
    // Each round replaces the value before it, so the last one, 2147483647, is what the list below
    // shows.
    for (const char* value : {"0", "7", "-3", "2147483647"}) {
        ASSERT_EQ(runs.tool({"settings", "set", "pop_magic_nums", value}).status, 0);
        EXPECT_EQ(runs.tool({"settings", "get", "pop_magic_nums"}).out, std::string(value) + "\n");
    }
    ASSERT_EQ(runs.tool({"settings", "set", "pop_refreash_nums", "4"}).status, 0);
    EXPECT_EQ(runs.tool({"settings", "list"}).out, "pop_magic_nums\t2147483647\npop_refreash_nums\t4\n");
}

TEST_F(PlayerTools, TheGameReadsWhatTheToolsWrote) {
    // Not a first launch, which would write a best score of 0.
    ASSERT_EQ(runs.tool({"store", "set", "isFirst", "bool", "false"}).status, 0);
    ASSERT_EQ(runs.tool({"store", "set", "maxScore", "int", "12345"}).status, 0);
    ASSERT_EQ(runs.tool({"settings", "set", "pop_magic_nums", "6"}).status, 0);
    std::vector<JsonValue> states;
    const ProcessResult played = runs.play("frames 1\nstate\n", 1, states);
    ASSERT_EQ(played.status, 0) << played.err;
    // Must stop the test on a mismatch, since states[0] does not exist when no state line was
    // read.
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["store"]["host"]["maxScore"]["value"].asInt(), 12345);
    EXPECT_EQ(states[0]["store"]["settings"]["pop_magic_nums"].asInt(), 6);
}

// A command line that must fail, with its exit status and a text that must occur somewhere on
// stderr.
struct ToolMistake {
    std::vector<std::string> args;
    int status;
    const char* errPart;
};

// Each mistake runs as a test of its own with a new PlayerRuns, so nothing set by another case can
// supply the key "absent".
class PlayerToolMistakes : public ::testing::TestWithParam<ToolMistake> {
protected:
    PlayerRuns runs{true};
};

TEST_P(PlayerToolMistakes, AreRefusedWithTheirStatus) {
    const ProcessResult result = runs.tool(GetParam().args);
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    EXPECT_NE(result.err.find(GetParam().errPart), std::string::npos) << "stderr: " << result.err;
}

// The size decides how many cells are needed: 2x2 asks for 4, so "1,2,3" is refused. A missing key
// is the only mistake here with status 1, because its command line is well formed.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, PlayerToolMistakes,
    ::testing::Values(ToolMistake{{"store"}, 2, "usage: hexstars store"},
                      ToolMistake{{"store", "get"}, 2, "usage: hexstars store"},
                      ToolMistake{{"store", "set", "k", "int", "abc"}, 2, "usage: hexstars store"},
                      ToolMistake{{"store", "set", "k", "ints", "2x2", "1,2,3"}, 2, "needs 4 values"},
                      ToolMistake{{"store", "set", "k", "float", "1"}, 2, "unknown kind"},
                      ToolMistake{{"store", "get", "absent"}, 1, "no value under 'absent'"},
                      ToolMistake{{"settings", "set", "k"}, 2, "usage: hexstars settings"},
                      ToolMistake{{"settings", "set", "a key", "1"}, 2, "usage: hexstars settings"},
                      ToolMistake{{"settings", "get", "absent"}, 1, "no value under 'absent'"}));

}  // namespace
}  // namespace hexstars::test

namespace hexstars::test {
namespace {

TEST(PlayerToolOutput, ThatCannotBeWrittenGivesStatusOne) {
    PlayerRuns runs{true};
    // Values are stored first so that each command below has something to print; a write that
    // never happens could not fail.
    ASSERT_EQ(runs.tool({"settings", "set", "pop_magic_nums", "3"}).status, 0);
    ASSERT_EQ(runs.tool({"store", "set", "maxScore", "int", "120"}).status, 0);
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"store", "dump"}, std::vector<std::string>{"store", "list"},
          std::vector<std::string>{"settings", "list"}}) {
        std::vector<std::string> args{"--data-dir", runs.dataDir().string()};
        args.insert(args.end(), command.begin(), command.end());
        ProcessSetup setup;
        // On Linux each write to /dev/full fails as if the disk were full, while opening it
        // succeeds. The player must notice the failed write and not end with status 0.
        setup.standardOutput = "/dev/full";
        const ProcessResult result = runProcessWith(playerBinary(), args, runs.folder().path(), setup);
        EXPECT_EQ(result.status, 1) << command[0] << " " << command[1] << ": " << result.err;
        EXPECT_NE(result.err.find("the output cannot be written"), std::string::npos) << result.err;
    }
}

// A data folder that cannot be read in one particular way, and the command that must say so.
struct UnreadableData {
    // A plain function pointer is enough because the lambdas given for it capture nothing.
    const char* name;
    // The data folder to use, made inside the scratch folder.
    std::filesystem::path (*make)(const std::filesystem::path& scratch);
    std::vector<std::string> command;
    const char* errPart;
};

TEST(PlayerToolReads, ThatFailAreStatusOneWithAMessage) {
    const auto file = [](const std::filesystem::path& scratch) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its path is returned.
        std::ofstream(scratch / "plain-file") << "x";
        return scratch / "plain-file";
    };
    // Opening a FIFO for reading normally blocks until someone writes to it, and nobody does here.
    // The player has to find out the file's type instead of waiting for data.
    const auto fifo = [](const std::filesystem::path& scratch) {
        std::filesystem::create_directories(scratch / "fifo");
        mkfifo((scratch / "fifo" / "settings.txt").c_str(), 0644);
        return scratch / "fifo";
    };
    // Linux file systems commonly allow 255 bytes in a name, so 5000 are refused by the system
    // itself. Nothing is created; only the path is made.
    const auto longName = [](const std::filesystem::path& scratch) { return scratch / std::string(5000, 'n'); };
    const UnreadableData cases[] = {
        {"scores of a file", file, {"scores"}, "is not a folder"},
        {"scores as JSON of a file", file, {"scores", "--json"}, "is not a folder"},
        {"scores of a name too long", longName, {"scores"}, "File name too long"},
        {"settings list of a FIFO", fifo, {"settings", "list"}, "not a regular file"},
        {"settings get of a FIFO", fifo, {"settings", "get", "a"}, "not a regular file"},
    };
    for (const UnreadableData& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new folder, so what an earlier one made is not in the way.
        TempFolder scratch;
        std::vector<std::string> args{"--data-dir", c.make(scratch.path()).string()};
        args.insert(args.end(), c.command.begin(), c.command.end());
        const ProcessResult result = runProcess(playerBinary(), args, scratch.path());
        EXPECT_EQ(result.status, 1) << result.out << result.err;
        // A failed read must not leave partial output that a calling program could take for a
        // result.
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.errPart), std::string::npos) << result.err;
    }
}

// These options belong to playing, not to the tools. They must be refused rather than ignored,
// even though the command after them is valid.
TEST(PlayerToolOptions, OtherThanTheDataFolderAreRefusedWithAUsageLine) {
    PlayerRuns runs{true};
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--mute", "store", "list"}, std::vector<std::string>{"--headless", "settings", "list"},
          std::vector<std::string>{"--seed", "4", "store", "dump"}}) {
        const ProcessResult result = runs.tool(words);
        EXPECT_EQ(result.status, 2) << words[0] << ": " << result.err;
        // The message has to name the option itself: for "--seed 4 store dump" that is --seed, not
        // its value 4.
        EXPECT_NE(result.err.find(words[0] + " does not go with"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("usage: hexstars"), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

}  // namespace
}  // namespace hexstars::test
