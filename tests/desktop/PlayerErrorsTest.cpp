/*
 * Runs the player as a separate process with faulty options, scripts and asset folders, and checks
 * how it gives up. The tests expect status 2 for a bad command line or script, 1 for unusable
 * assets and 130 when a signal interrupts a blocked start, with the reason on standard error. The
 * fixture gives a test a temporary folder, builds damaged asset folders in it and starts the
 * player under a time limit. Derived fixtures add parameters or a longer limit.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

#ifndef HEXSTARS_SOURCE_ASSETS
#error "HEXSTARS_SOURCE_ASSETS must name the project's assets folder"
#endif

namespace hexstars::test {
namespace {

class PlayerErrors : public ::testing::Test {
protected:
    // A headless run, killed (status -1) when it still plays after 30 s: with nothing
    // wrong it would play until interrupted.
    ProcessResult player(const std::vector<std::string>& args) {
        // The data folder lies inside the test's own folder. The caller's arguments follow these
        // fixed ones.
        std::vector<std::string> words{"--headless", "--data-dir", (folder / "data").string()};
        words.insert(words.end(), args.begin(), args.end());
        ProcessSetup setup;
        setup.timeLimit = std::chrono::seconds(30);
        return runProcessWith(playerBinary(), words, folder.path(), setup);
    }

    // An asset folder made of the project's, less `left out`.
    std::filesystem::path assetsWithout(const std::string& leftOut) {
        // The folder is named after the part, such as assets-without-pic. Asking twice for the
        // same part within one test would throw, because the links already exist.
        const std::filesystem::path root =
            folder / ("assets-without-" + std::filesystem::path(leftOut).filename().string());
        std::filesystem::create_directories(root);
        const std::filesystem::path project = HEXSTARS_SOURCE_ASSETS;
        // The argument must match one of these names exactly, otherwise nothing is left out. The
        // parts are links into the project, so a test must not write through them; it may write a
        // file only where the part was left out.
        for (const char* part : {"pic", "sound", "fonts", "strings.xml"}) {
            if (part != leftOut) std::filesystem::create_symlink(project / part, root / part);
        }
        return root;
    }

    // An asset folder of the project's files one by one, with `changes`: a path mapped to none
    // is left out, a path mapped to text holds that text instead.
    std::filesystem::path assetsWith(const std::map<std::string, std::optional<std::string>>& changes) {
        // The counter gives each call a fresh folder, assets-1, then assets-2, so links from an
        // earlier call are not in the way.
        const std::filesystem::path root = folder / ("assets-" + std::to_string(++assetFolders_));
        const std::filesystem::path project = HEXSTARS_SOURCE_ASSETS;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(project)) {
            const std::filesystem::path relative = std::filesystem::relative(entry.path(), project);
            // The iterator reports a folder before its contents, so a subfolder exists by the time
            // its files are linked. Folders are made even when all their files are left out.
            if (entry.is_directory()) {
                std::filesystem::create_directories(root / relative);
                continue;
            }
            // The keys use forward slashes relative to the assets folder, as in pic/s3.png. A key
            // that matches no file has no effect.
            auto change = changes.find(relative.generic_string());
            if (change == changes.end()) {
                std::filesystem::create_symlink(entry.path(), root / relative);
            } else if (change->second) {
                // No link was made for this path, so the text goes into a new file and the
                // project's own asset stays untouched. A path mapped to none reaches neither
                // branch and is simply absent.
                std::ofstream(root / relative, std::ios::binary) << *change->second;
            }
        }
        return root;
    }

    TempFolder folder;
    int assetFolders_ = 0;
};

TEST_F(PlayerErrors, AMalformedScriptLineExitsWithStatusTwoNamingTheLine) {
    // The bad command is on the third line: the comment above it counts towards the line number in
    // the message.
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
    // Started without the fixture's fixed arguments, so the parameter is the whole command line.
    const ProcessResult result = runProcess(playerBinary(), GetParam(), folder.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("usage: hexstars"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

// In order: an unknown option, an option missing its value, a value out of range, a value that is
// no number, and a word that belongs to no option.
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
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(version.out.rfind("hexstars ", 0), 0u) << version.out;
}

TEST_F(PlayerErrors, AMissingAssetFolderExitsWithStatusOneNamingIt) {
    const std::filesystem::path missing = folder / "no-such-assets";
    const ProcessResult result = player({"--assets", missing.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("the asset folder " + missing.string() + " is missing"), std::string::npos) << result.err;
}

// The part to leave out, spelled as assetsWithout expects it, and the words the player must print
// about it.
struct MissingPart {
    const char* part;
    const char* message;
};

class PlayerIncompleteAssets : public PlayerErrors, public ::testing::WithParamInterface<MissingPart> {};

TEST_P(PlayerIncompleteAssets, ExitWithStatusOneNamingWhatIsMissing) {
    const ProcessResult result = player({"--assets", assetsWithout(GetParam().part).string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    // One line break means one line of output: the missing part must not set off further errors.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << "one message: " << result.err;
}

INSTANTIATE_TEST_SUITE_P(Parts, PlayerIncompleteAssets,
                         ::testing::Values(MissingPart{"strings.xml", "is incomplete: missing strings.xml"},
                                           MissingPart{"pic", "is incomplete: no pic/ folder"},
                                           MissingPart{"sound", "is incomplete: no sound/ folder"},
                                           MissingPart{"fonts", "is incomplete: no fonts/ folder"}));

TEST_F(PlayerErrors, ADamagedStringsFileExitsWithStatusOne) {
    // Leaving strings.xml out frees its name, so the write below makes a real file instead of
    // overwriting the project's through a link. The text breaks off inside a closing tag.
    const std::filesystem::path root = assetsWithout("strings.xml");
    folder.write(std::filesystem::relative(root / "strings.xml", folder.path()).string(), "<dict><key>guanka</k");
    const ProcessResult result = player({"--assets", root.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("damaged strings.xml (not a dictionary file)"), std::string::npos) << result.err;
}

TEST_F(PlayerErrors, AMissingPictureExitsWithStatusOneNamingIt) {
    const std::filesystem::path root = assetsWith({{"pic/s3.png", std::nullopt}});
    const ProcessResult result = player({"--assets", root.string()});
    EXPECT_EQ(result.status, 1) << result.err;
    // The line break right after the name shows that no other file is reported.
    EXPECT_NE(result.err.find("the asset folder " + root.string() + " is incomplete: missing pic/s3.png\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << "one message: " << result.err;
}

// The three folders exist but hold none of their files, which must be reported differently from a
// folder that is absent.
TEST_F(PlayerErrors, EmptyAssetFoldersAreNamedFileByFile) {
    std::map<std::string, std::optional<std::string>> emptied;
    for (const char* part : {"pic", "sound", "fonts"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HEXSTARS_SOURCE_ASSETS) / part)) {
            // Mapping the name to none makes assetsWith skip the file.
            emptied[std::string(part) + "/" + entry.path().filename().string()] = std::nullopt;
        }
    }
    const ProcessResult result = player({"--assets", assetsWith(emptied).string()});
    EXPECT_EQ(result.status, 1) << result.err;
    // The pieces are the start, a middle entry and the end of the list. Fonts come first, and the
    // final line break shows that the list runs through to the last sound without being cut short.
    for (const char* named : {"missing fonts/Marker Felt.ttf, fonts/DejaVuSans.ttf, pic/about.png", "pic/s5B.png",
                              "sound/win.WAV, sound/win.mp3\n"}) {
        EXPECT_NE(result.err.find(named), std::string::npos) << named << " in: " << result.err;
    }
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << "one message: " << result.err;
}

TEST_F(PlayerErrors, DamagedAssetsAreNamedInOneMessage) {
    const std::string font = readText(std::filesystem::path(HEXSTARS_SOURCE_ASSETS) / "fonts/DejaVuSans.ttf");
    const std::string strings = readText(std::filesystem::path(HEXSTARS_SOURCE_ASSETS) / "strings.xml");
    std::string withoutInfo = strings;
    // Both edits need the key to be present in the project's file; a failed search would make
    // erase or replace throw. The 16 is the length of <key>bonus</key>, and renaming that key
    // makes it as absent as the erased one.
    withoutInfo.erase(withoutInfo.find("<key>info</key>"), std::string("<key>info</key>").size());
    withoutInfo.replace(withoutInfo.find("<key>bonus</key>"), 16, "<key>bonus2</key>");
    // Each file is broken in its own way: wrong content for a picture, half a font, a sound that
    // has nothing after its first tag, and one of zero bytes. The strings file still reads as a
    // dictionary and lacks just two keys.
    const ProcessResult result = player({"--assets", assetsWith({{"pic/s2.png", "not a picture"},
                                                                  {"fonts/DejaVuSans.ttf", font.substr(0, font.size() / 2)},
                                                                  {"sound/bee.wav", "RIFF...."},
                                                                  {"sound/cat.mp3", std::string(16, '\0')},
                                                                  {"strings.xml", withoutInfo}})
                                                         .string()});
    EXPECT_EQ(result.status, 1) << result.err;
    // Damaged files are listed first; the missing keys follow after a semicolon and close the
    // line.
    for (const char* named :
         {"is incomplete: damaged fonts/DejaVuSans.ttf (the table", "pic/s2.png (not a PNG picture)",
          "sound/bee.wav (not a WAV sound)", "sound/cat.mp3 (not an MP3 sound)",
          "; strings.xml lacks the keys 'bonus', 'info'\n"}) {
        EXPECT_NE(result.err.find(named), std::string::npos) << named << " in: " << result.err;
    }
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << "one message: " << result.err;
}

}  // namespace
}  // namespace hexstars::test

namespace hexstars::test {
namespace {

// Twice the limit of the base fixture's runs, for scripts that could keep the player reading.
constexpr std::chrono::seconds kBound{60};

class PlayerScriptInput : public PlayerErrors {
protected:
    // Uses the same command line as player(), with kBound as the limit. A run that exceeds it is
    // killed and reports -1, so endless reading fails the test instead of hanging it.
    ProcessResult playBounded(const std::vector<std::string>& args) {
        std::vector<std::string> words{"--headless", "--data-dir", (folder / "data").string()};
        words.insert(words.end(), args.begin(), args.end());
        ProcessSetup setup;
        setup.timeLimit = kBound;
        return runProcessWith(playerBinary(), words, folder.path(), setup);
    }
};

// /dev/zero delivers zero bytes without end and never a line break, so neither the end of the file
// nor the end of a line can stop the reader. Only the limit on the line length does.
TEST_F(PlayerScriptInput, EndlessInputWithoutALineBreakIsRefusedAtTheLineLimit) {
    const ProcessResult result = playBounded({"--script", "/dev/zero"});
    EXPECT_EQ(result.status, 2) << "-1: still reading when it was killed; " << result.err;
    EXPECT_NE(result.err.find("/dev/zero:1: the line is longer than 4096 bytes"), std::string::npos) << result.err;
}

TEST_F(PlayerScriptInput, AHugeLineIsRefusedWithItsNumber) {
    // The second line is a comment of 1048578 bytes, so the limit holds for comments as well. The
    // valid command before it must not run either.
    const std::filesystem::path script =
        folder.write("huge.txt", "frames 1\n# " + std::string(1 << 20, 'x') + "\nstate\n");
    const ProcessResult result = playBounded({"--script", script.string()});
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find("huge.txt:2: the line is longer than 4096 bytes"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty()) << "nothing is played";
}

TEST_F(PlayerScriptInput, AFolderIsRefused) {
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
    // Opening for reading and writing succeeds on Linux although no reader is there yet; a
    // write-only open with O_NONBLOCK would fail. While the descriptor stays open, a reader waits
    // for data instead of seeing the end of the file. If either call fails, writer_ stays -1.
    explicit SilentFifo(const std::filesystem::path& path) : path_(path) {
        if (mkfifo(path.c_str(), 0600) == 0) writer_ = open(path.c_str(), O_RDWR | O_NONBLOCK);
    }
    ~SilentFifo() {
        if (writer_ >= 0) close(writer_);
    }
    // A copy would close the same descriptor a second time.
    SilentFifo(const SilentFifo&) = delete;
    SilentFifo& operator=(const SilentFifo&) = delete;
    bool ready() const { return writer_ >= 0; }

private:
    std::filesystem::path path_;
    int writer_ = -1;
};

class PlayerBlockedAtStart : public PlayerErrors, public ::testing::WithParamInterface<int> {};

// The settings store refuses a settings file that is no regular file, so the script is the
// start-up read left that can block.
TEST_P(PlayerBlockedAtStart, OnAScriptEndsWithStatus130OnAnEndSignal) {
    const std::filesystem::path fifo = folder / "script.fifo";
    // Must live until the player has ended: closing the writer earlier would give the player an
    // end of file and unblock it.
    SilentFifo silent(fifo);
    ASSERT_TRUE(silent.ready()) << "no FIFO at " << fifo;

    ProcessSetup setup;
    // Leaves the player time to start and block in the read before the signal arrives.
    setup.terminateAfter = std::chrono::milliseconds(700);
    setup.terminateSignal = GetParam();
    const ProcessResult result = runProcessWith(
        playerBinary(), {"--headless", "--data-dir", (folder / "data").string(), "--script", fifo.string()},
        folder.path(), setup);
    // 130 is the shell convention for SIGINT, 128 + 2. The player is expected to return it for
    // SIGTERM too.
    EXPECT_EQ(result.status, 130) << "-1: it did not end within 10 s of the signal; " << result.err;
    EXPECT_NE(result.err.find("hexstars: interrupted"), std::string::npos) << result.err;
}

// The generator names the cases by signal, so a failure reads Sigint or Sigterm instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Signals, PlayerBlockedAtStart, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return std::string(info.param == SIGINT ? "Sigint" : "Sigterm"); });

}  // namespace
}  // namespace hexstars::test
