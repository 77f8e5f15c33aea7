/*
 * Runs the player as a child process on bad input and checks its exit status and messages. Bad
 * options and scripts are expected to give status 2, missing or damaged assets 1, an end signal
 * 130, and help or version 0. The fixtures build on PlayerErrors, whose temporary folder holds the
 * data directory, scripts and partial asset folders. Runs that could block or read without end go
 * through runProcessWith, whose setup carries a time limit or a signal to send.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/player/PlayerRuns.h"

#ifndef HEXSTARS_SOURCE_ASSETS
#error "HEXSTARS_SOURCE_ASSETS must name the project's assets folder"
#endif

namespace hexstars::test {
namespace {

// GoogleTest makes a new fixture object for each test, so the folder is fresh and nothing saved by
// one run reaches another test.
class PlayerErrors : public ::testing::Test {
protected:
    // Puts the common options ahead of the test's own. Tests that need the whole command line to
    // themselves, such as those for bad options and help, call runProcess directly.
    ProcessResult player(const std::vector<std::string>& args) {
        std::vector<std::string> words{"--headless", "--data-dir", (folder / "data").string()};
        words.insert(words.end(), args.begin(), args.end());
        return runProcess(playerBinary(), words, folder.path());
    }

    // An asset folder made of the project's, less `left out`.
    std::filesystem::path assetsWithout(const std::string& leftOut) {
        const std::filesystem::path root =
            folder / ("assets-without-" + std::filesystem::path(leftOut).filename().string());
        std::filesystem::create_directories(root);
        const std::filesystem::path project = HEXSTARS_SOURCE_ASSETS;
        for (const char* part : {"pic", "sound", "fonts", "strings.xml"}) {
            // The parts are links, so writing to one of them would change the project's own
            // assets; only the name left out may be written to. A name that is not in the list
            // leaves nothing out.
            if (part != leftOut) std::filesystem::create_symlink(project / part, root / part);
        }
        return root;
    }

    TempFolder folder;
};

TEST_F(PlayerErrors, AMalformedScriptLineExitsWithStatusTwoNamingTheLine) {
    const std::filesystem::path script = folder.write("bad.txt", "wait 1\n# fine\ntapp 10 20\nstate\n");
    const std::filesystem::path stateFile = folder / "state.jsonl";
    const ProcessResult result = player({"--script", script.string(), "--state-out", stateFile.string()});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("bad.txt:3: unknown command 'tapp'"), std::string::npos) << result.err;
    EXPECT_TRUE(readLines(stateFile).empty()) << "a script with a bad line does not start";
}

TEST_F(PlayerErrors, AMissingScriptExitsWithStatusTwo) {
    const ProcessResult result = player({"--script", (folder / "none.txt").string()});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("none.txt cannot be read"), std::string::npos) << result.err;
}

class PlayerBadOption : public PlayerErrors, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(PlayerBadOption, ExitsWithStatusTwoAndAUsageLine) {
    const ProcessResult result = runProcess(playerBinary(), GetParam(), folder.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("usage: hexstars"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

// In order: an unknown option, an option without its value, a number out of range, a value that is
// not a number, and a word that belongs to no option.
INSTANTIATE_TEST_SUITE_P(Options, PlayerBadOption,
                         ::testing::Values(std::vector<std::string>{"--bogus"},
                                           std::vector<std::string>{"--headless", "--seed"},
                                           std::vector<std::string>{"--scale", "-1"},
                                           std::vector<std::string>{"--seed", "ten"},
                                           std::vector<std::string>{"stray"}));

TEST_F(PlayerErrors, HelpAndVersionGoToStandardOutput) {
    const ProcessResult help = runProcess(playerBinary(), {"--help"}, folder.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);
    const ProcessResult version = runProcess(playerBinary(), {"--version"}, folder.path());
    EXPECT_EQ(version.status, 0);
    // A result of 0 means the output starts with this text; searching backwards from position 0
    // can match nowhere else.
    EXPECT_EQ(version.out.rfind("hexstars ", 0), 0u) << version.out;
}

TEST_F(PlayerErrors, AMissingAssetFolderExitsWithStatusOneNamingIt) {
    const std::filesystem::path missing = folder / "no-such-assets";
    const ProcessResult result = player({"--assets", missing.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("the asset folder " + missing.string() + " is missing"), std::string::npos) << result.err;
}

// The part is both the entry left out of the asset folder and, through its message, what the
// player has to name.
struct MissingPart {
    const char* part;
    const char* message;
};

class PlayerIncompleteAssets : public PlayerErrors, public ::testing::WithParamInterface<MissingPart> {};

TEST_P(PlayerIncompleteAssets, ExitWithStatusOneNamingWhatIsMissing) {
    const ProcessResult result = player({"--assets", assetsWithout(GetParam().part).string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    // A single line break means the player stops at the first problem instead of adding follow-on
    // errors.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << "one message: " << result.err;
}

INSTANTIATE_TEST_SUITE_P(Parts, PlayerIncompleteAssets,
                         ::testing::Values(MissingPart{"strings.xml", "has no strings.xml"},
                                           MissingPart{"pic", "has no pic/ folder"},
                                           MissingPart{"sound", "has no sound/ folder"},
                                           MissingPart{"fonts", "has no fonts/ folder"}));

TEST_F(PlayerErrors, ADamagedStringsFileExitsWithStatusOne) {
    const std::filesystem::path root = assetsWithout("strings.xml");
    // The strings file was left out above, so this creates a real file and does not write through
    // a link. The write takes a name relative to the temporary folder, and the text breaks off
    // inside a closing tag.
    folder.write(std::filesystem::relative(root / "strings.xml", folder.path()).string(), "<dict><key>guanka</k");
    const ProcessResult result = player({"--assets", root.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("strings.xml is damaged"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace hexstars::test

namespace hexstars::test {
namespace {

constexpr std::chrono::seconds kBound{60};

class PlayerScriptInput : public PlayerErrors {
protected:
    // Differs from player by its time limit: a run that never stops reading is ended and fails its
    // test, where it would otherwise hang the suite.
    ProcessResult playBounded(const std::vector<std::string>& args) {
        std::vector<std::string> words{"--headless", "--data-dir", (folder / "data").string()};
        words.insert(words.end(), args.begin(), args.end());
        ProcessSetup setup;
        setup.timeLimit = kBound;
        return runProcessWith(playerBinary(), words, folder.path(), setup);
    }
};

TEST_F(PlayerScriptInput, EndlessInputWithoutALineBreakIsRefusedAtTheLineLimit) {
    // This device gives zero bytes for ever and no line break, so the length has to be checked
    // while reading; waiting for the end of the line would never finish.
    const ProcessResult result = playBounded({"--script", "/dev/zero"});
    EXPECT_EQ(result.status, 2) << "-1: still reading when it was killed; " << result.err;
    EXPECT_NE(result.err.find("/dev/zero:1: the line is longer than 4096 bytes"), std::string::npos) << result.err;
}

TEST_F(PlayerScriptInput, AHugeLineIsRefusedWithItsNumber) {
    const std::filesystem::path script =
        folder.write("huge.txt", "frames 1\n# " + std::string(1 << 20, 'x') + "\nstate\n");
    const ProcessResult result = playBounded({"--script", script.string()});
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find("huge.txt:2: the line is longer than 4096 bytes"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty()) << "nothing is played";
}

TEST_F(PlayerScriptInput, AFolderIsRefused) {
    // On Linux a folder can be opened for reading and fails only at the read, so it is a different
    // case from a missing script.
    const ProcessResult result = playBounded({"--script", folder.path().string()});
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find("the script " + folder.path().string() + " is a folder"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty()) << "nothing is played: " << result.out.substr(0, 200);
}

}  // namespace
}  // namespace hexstars::test

namespace hexstars::test {
namespace {

// A FIFO that a writer holds open and never writes to: reading it blocks.
class SilentFifo {
public:
    explicit SilentFifo(const std::filesystem::path& path) : path_(path) {
        // Opening for both reading and writing does not wait for another end on Linux, while a
        // non-blocking open for writing alone fails without a reader. With this descriptor open,
        // the player's open succeeds and its read waits instead of meeting the end of the file.
        if (mkfifo(path.c_str(), 0600) == 0) writer_ = open(path.c_str(), O_RDWR | O_NONBLOCK);
    }
    ~SilentFifo() {
        if (writer_ >= 0) close(writer_);
    }
    // A copy would close the same descriptor a second time.
    SilentFifo(const SilentFifo&) = delete;
    SilentFifo& operator=(const SilentFifo&) = delete;
    // False when the FIFO could not be made, for instance because the name is taken, or could not
    // be opened.
    bool ready() const { return writer_ >= 0; }

private:
    std::filesystem::path path_;
    int writer_ = -1;
};

struct BlockingRead {
    // The text "script" makes the script the blocking file; other text selects the settings file,
    // and the test's name is built from it too.
    const char* what;
    int signal;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BlockingRead; without it a failing case would be printed as raw bytes.
void PrintTo(const BlockingRead& read, std::ostream* out) { *out << read.what << " signal " << read.signal; }

class PlayerBlockedAtStart : public PlayerErrors, public ::testing::WithParamInterface<BlockingRead> {};

TEST_P(PlayerBlockedAtStart, EndsWithStatus130OnAnEndSignal) {
    const std::filesystem::path data = folder / "data";
    // The settings FIFO is made inside this folder before the player starts, so the folder cannot
    // be left for the player to create.
    std::filesystem::create_directories(data);
    const bool fromScript = std::string(GetParam().what) == "script";
    const std::filesystem::path fifo = fromScript ? folder / "script.fifo" : data / "settings.txt";
    // Has to live until the run is over: closing the writer would end the player's read and let it
    // go on.
    SilentFifo silent(fifo);
    ASSERT_TRUE(silent.ready()) << "no FIFO at " << fifo;
    const std::filesystem::path script = fromScript ? fifo : folder.write("s.txt", "frames 1\n");

    ProcessSetup setup;
    // The delay lets the player get as far as the blocking read, so that the signal meets it
    // there.
    setup.terminateAfter = std::chrono::milliseconds(700);
    setup.terminateSignal = GetParam().signal;
    const ProcessResult result = runProcessWith(
        playerBinary(), {"--headless", "--data-dir", data.string(), "--script", script.string()}, folder.path(), setup);
    // By shell convention 130 is 128 + 2, the number of SIGINT. The player is expected to give it
    // for SIGTERM as well, not 143.
    EXPECT_EQ(result.status, 130) << "-1: it did not end within 10 s of the signal; " << result.err;
    EXPECT_NE(result.err.find("hexstars: interrupted"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Reads, PlayerBlockedAtStart,
                         ::testing::Values(BlockingRead{"script", SIGTERM}, BlockingRead{"script", SIGINT},
                                           BlockingRead{"settings", SIGTERM}),
                         [](const auto& info) {
                             // Test names must be unique and made of letters, digits or
                             // underscores; this gives scriptSigterm, scriptSigint and
                             // settingsSigterm.
                             return std::string(info.param.what) + (info.param.signal == SIGINT ? "Sigint" : "Sigterm");
                         });

}  // namespace
}  // namespace hexstars::test
