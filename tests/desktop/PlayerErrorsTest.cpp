/*
 * Runs the player as a child process on bad options, scripts, asset folders and data folders, and
 * checks its exit status and messages. Status 2 is expected for options and scripts, 1 for assets
 * and data folders, 130 after an end signal; -1 means the run had to be killed. Each test builds
 * its input inside the fixture's temporary folder, mostly by linking the project's assets and
 * changing a few, then hands the paths to the player and searches its standard error. The derived
 * fixtures add test parameters or a longer time limit.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/PlayerRuns.h"

#ifndef HEXSTARS_SOURCE_ASSETS
#error "HEXSTARS_SOURCE_ASSETS must name the project's assets folder"
#endif

namespace hexstars::test {
namespace {

// GoogleTest builds a new fixture for each test, so the temporary folder and the counter below are
// not shared between tests.
class PlayerErrors : public ::testing::Test {
protected:
    // A headless run, killed (status -1) when it still plays after 30 s: with nothing
    // wrong it would play until interrupted.
    ProcessResult player(const std::vector<std::string>& args) {
        // The data folder lies inside the temporary folder and is not created here, so a test can
        // tell from its existence whether the game got as far as starting.
        std::vector<std::string> words{"--headless", "--data-dir", (folder / "data").string()};
        words.insert(words.end(), args.begin(), args.end());
        ProcessSetup setup;
        setup.timeLimit = std::chrono::seconds(30);
        return runProcessWith(playerBinary(), words, folder.path(), setup);
    }

    // An asset folder made of the project's, less `left out`.
    std::filesystem::path assetsWithout(const std::string& leftOut) {
        // The folder is named after the part, for example "assets-without-pic". A second call with
        // the same part in one test would throw, because the links are there already.
        const std::filesystem::path root =
            folder / ("assets-without-" + std::filesystem::path(leftOut).filename().string());
        std::filesystem::create_directories(root);
        const std::filesystem::path project = HEXSTARS_SOURCE_ASSETS;
        for (const char* part : {"pic", "sound", "fonts", "strings.xml"}) {
            // Whole folders are linked, so writing below root / "pic" would change the project's
            // own files. Only the name that was left out is free for a test to create.
            if (part != leftOut) std::filesystem::create_symlink(project / part, root / part);
        }
        return root;
    }

    // An asset folder of the project's files one by one, with `changes`: a path mapped to none
    // is left out, a path mapped to text holds that text instead.
    std::filesystem::path assetsWith(const std::map<std::string, std::optional<std::string>>& changes) {
        // The counter gives each call its own folder, "assets-1", then "assets-2", so one test can
        // build several.
        const std::filesystem::path root = folder / ("assets-" + std::to_string(++assetFolders_));
        const std::filesystem::path project = HEXSTARS_SOURCE_ASSETS;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(project)) {
            const std::filesystem::path relative = std::filesystem::relative(entry.path(), project);
            if (entry.is_directory()) {
                // Folders are made for real instead of linked, so a test can add or replace
                // entries in them without touching the project. The iterator yields a folder
                // before its contents, so it exists by the time they are linked.
                std::filesystem::create_directories(root / relative);
                continue;
            }
            // The keys are compared with paths relative to the assets folder and written with
            // forward slashes, such as "pic/s3.png". A key that matches no project file has no
            // effect, so a change cannot add a new file.
            auto change = changes.find(relative.generic_string());
            if (change == changes.end()) {
                // Tests the optional and not the text, so an empty string still makes an empty
                // file. A path mapped to none matches neither branch and nothing is created for
                // it.
                std::filesystem::create_symlink(entry.path(), root / relative);
            } else if (change->second) {
                std::ofstream(root / relative, std::ios::binary) << *change->second;
            }
        }
        return root;
    }

    TempFolder folder;
    int assetFolders_ = 0;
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
    // Does not go through player(), so the parameter is the entire command line, without a
    // --headless or --data-dir put in front of it.
    const ProcessResult result = runProcess(playerBinary(), GetParam(), folder.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("usage: hexstars"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

// In order: an unknown option, an option whose value is absent, a negative scale, a seed that is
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
    // rfind with position 0 can match only at the very start, so the output has to begin with the
    // name and a space.
    EXPECT_EQ(version.out.rfind("hexstars ", 0), 0u) << version.out;
}

TEST_F(PlayerErrors, AMissingAssetFolderExitsWithStatusOneNamingIt) {
    const std::filesystem::path missing = folder / "no-such-assets";
    const ProcessResult result = player({"--assets", missing.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("the asset folder " + missing.string() + " is missing"), std::string::npos) << result.err;
}

struct MissingPart {
    const char* part;
    const char* message;
};

class PlayerIncompleteAssets : public PlayerErrors, public ::testing::WithParamInterface<MissingPart> {};

TEST_P(PlayerIncompleteAssets, ExitWithStatusOneNamingWhatIsMissing) {
    const ProcessResult result = player({"--assets", assetsWithout(GetParam().part).string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    // Counting line breaks pins that the player reports once: a second message, from a later load
    // that also failed, would make it 2.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << "one message: " << result.err;
}

INSTANTIATE_TEST_SUITE_P(Parts, PlayerIncompleteAssets,
                         ::testing::Values(MissingPart{"strings.xml", "is incomplete: missing strings.xml"},
                                           MissingPart{"pic", "is incomplete: no pic/ folder"},
                                           MissingPart{"sound", "is incomplete: no sound/ folder"},
                                           MissingPart{"fonts", "is incomplete: no fonts/ folder"}));

TEST_F(PlayerErrors, ADamagedStringsFileExitsWithStatusOne) {
    // Leaving strings.xml out first matters: with the link in place, the write below would go
    // through it into the project's own file. The write takes a name relative to the temporary
    // folder, here "assets-without-strings.xml/strings.xml", and the text breaks off inside a
    // closing tag.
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
    // The line break right after the name is part of the search, so the test also fails if another
    // file is listed after pic/s3.png.
    EXPECT_NE(result.err.find("the asset folder " + root.string() + " is incomplete: missing pic/s3.png\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << "one message: " << result.err;
}

TEST_F(PlayerErrors, EmptyAssetFoldersAreNamedFileByFile) {
    // Maps each file of the three folders to none. assetsWith still creates the folders
    // themselves, so the player has to list files instead of saying that a folder is absent.
    std::map<std::string, std::optional<std::string>> emptied;
    for (const char* part : {"pic", "sound", "fonts"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HEXSTARS_SOURCE_ASSETS) / part)) {
            emptied[std::string(part) + "/" + entry.path().filename().string()] = std::nullopt;
        }
    }
    const ProcessResult result = player({"--assets", assetsWith(emptied).string()});
    EXPECT_EQ(result.status, 1) << result.err;
    // The first piece fixes how the list begins and the last one, with its line break, how it
    // ends: fonts, then pictures, then sounds. The fonts are not in alphabetical order, so sorting
    // the list would break this test.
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
    withoutInfo.erase(withoutInfo.find("<key>info</key>"), std::string("<key>info</key>").size());
    // 16 is the length of "<key>bonus</key>" (5 + 5 + 6), so the key becomes "bonus2" and its text
    // stays. A longer key that merely starts with "bonus" must not count as that key. The line
    // above drops the "info" key but leaves its text, and the file is still expected to be read as
    // a dictionary.
    withoutInfo.replace(withoutInfo.find("<key>bonus</key>"), 16, "<key>bonus2</key>");
    // Each kind of asset is damaged in its own way. The first half of the font keeps its header
    // and table list, so the complaint is about a table, while the other files fail on their
    // content.
    const ProcessResult result = player({"--assets", assetsWith({{"pic/s2.png", "not a picture"},
                                                                  {"fonts/DejaVuSans.ttf", font.substr(0, font.size() / 2)},
                                                                  {"sound/bee.wav", "RIFF...."},
                                                                  {"sound/cat.mp3", std::string(16, '\0')},
                                                                  {"strings.xml", withoutInfo}})
                                                         .string()});
    EXPECT_EQ(result.status, 1) << result.err;
    // The damaged files come first, joined in one list, and the absent keys follow after a
    // semicolon. The final line break in the last piece shows that nothing comes after the keys.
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

constexpr std::chrono::seconds kBound{60};

class PlayerScriptInput : public PlayerErrors {
protected:
    // Works like player() but allows 60 s instead of 30, for scripts that are endless, very long
    // or fed slowly. A run that reaches the limit is killed and gives status -1.
    ProcessResult playBounded(const std::vector<std::string>& args) {
        std::vector<std::string> words{"--headless", "--data-dir", (folder / "data").string()};
        words.insert(words.end(), args.begin(), args.end());
        ProcessSetup setup;
        setup.timeLimit = kBound;
        return runProcessWith(playerBinary(), words, folder.path(), setup);
    }
};

TEST_F(PlayerScriptInput, EndlessInputWithoutALineBreakIsRefusedAtTheLineLimit) {
    // This device delivers zero bytes without end and without a line break, so a reader that waits
    // for the end of the line would never finish. The limit has to apply while the line is still
    // being read.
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
    // On Linux a folder can be opened for reading and only the read itself fails, so without a
    // check of its own it could pass for an empty script.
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
        // On Linux, opening a FIFO for both reading and writing does not wait for another process,
        // whereas opening it non-blocking for writing alone fails when there is no reader. If
        // creating or opening it fails, writer_ stays -1 and ready() reports it.
        if (mkfifo(path.c_str(), 0600) == 0) writer_ = open(path.c_str(), O_RDWR | O_NONBLOCK);
    }
    ~SilentFifo() {
        // Closes the descriptor only; the FIFO's name stays in its folder.
        if (writer_ >= 0) close(writer_);
    }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // given to another file.
    SilentFifo(const SilentFifo&) = delete;
    SilentFifo& operator=(const SilentFifo&) = delete;
    bool ready() const { return writer_ >= 0; }

private:
    std::filesystem::path path_;
    int writer_ = -1;
};

// The parameter is the number of the signal sent to the player.
class PlayerBlockedAtStart : public PlayerErrors, public ::testing::WithParamInterface<int> {};

// The settings store refuses a settings file that is no regular file, so the script is the
// start-up read left that can block.
TEST_P(PlayerBlockedAtStart, OnAScriptEndsWithStatus130OnAnEndSignal) {
    const std::filesystem::path fifo = folder / "script.fifo";
    // Has to live until the run is over. With no writer left, the player would read an end of file
    // and finish the script instead of blocking.
    SilentFifo silent(fifo);
    ASSERT_TRUE(silent.ready()) << "no FIFO at " << fifo;

    ProcessSetup setup;
    // The delay gives the player time to start and to reach the blocking read; a signal sent at
    // once could arrive before that.
    setup.terminateAfter = std::chrono::milliseconds(700);
    setup.terminateSignal = GetParam();
    const ProcessResult result = runProcessWith(
        playerBinary(), {"--headless", "--data-dir", (folder / "data").string(), "--script", fifo.string()},
        folder.path(), setup);
    // 130 is 128 + 2, the shell's usual status for SIGINT. It is expected for SIGTERM as well,
    // where the same sum would give 143.
    EXPECT_EQ(result.status, 130) << "-1: it did not end within 10 s of the signal; " << result.err;
    EXPECT_NE(result.err.find("hexstars: interrupted"), std::string::npos) << result.err;
}

// Replaces the running index in the test names with the signal's name. GoogleTest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Signals, PlayerBlockedAtStart, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return std::string(info.param == SIGINT ? "Sigint" : "Sigterm"); });

}  // namespace
}  // namespace hexstars::test

namespace hexstars::test {
namespace {

// Asset files that are there but are no files to read: each named with what it is.
TEST_F(PlayerErrors, AnAssetThatIsNoRegularFileOrIsCutShortIsNamedForWhatItIs) {
    const std::string picture = readText(std::filesystem::path(HEXSTARS_SOURCE_ASSETS) / "pic/s2.png");
    // The cut is also the length of the shortened file, so a picture of 1001 bytes is cut to 500
    // and must be reported as "truncated at byte 500".
    const std::size_t cut = picture.size() / 2;
    // Three pictures are left out to free their names, which the next lines fill with a folder, a
    // FIFO and a link to a device. The FIFO has no writer, so merely opening it for reading would
    // block.
    const std::filesystem::path root = assetsWith({{"pic/s1.png", std::nullopt},
                                                   {"pic/s2.png", picture.substr(0, cut)},
                                                   {"pic/s3.png", std::nullopt},
                                                   {"pic/s4.png", std::nullopt}});
    std::filesystem::create_directory(root / "pic/s1.png");
    ASSERT_EQ(mkfifo((root / "pic/s3.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", root / "pic/s4.png");
    const ProcessResult result = player({"--assets", root.string()});
    EXPECT_EQ(result.status, 1) << "-1: it waited on the FIFO or read /dev/zero; " << result.err;
    for (const std::string& named :
         {std::string("pic/s1.png (not a regular file)"), "pic/s2.png (truncated at byte " + std::to_string(cut) + ")",
          std::string("pic/s3.png (not a regular file)"), std::string("pic/s4.png (not a regular file)")}) {
        EXPECT_NE(result.err.find(named), std::string::npos) << named << " in: " << result.err;
    }
    // The names do exist, so none of them may be reported as absent.
    EXPECT_EQ(result.err.find("missing"), std::string::npos) << result.err;
}

TEST_F(PlayerErrors, AnAssetFolderNameTooLongIsSaidToBeSo) {
    // Linux file systems usually allow 255 bytes for one name, so a single part of 300 is too long
    // whatever the length of the whole path. Nothing is created, as the lookup itself fails.
    const std::string tooLong = (folder / std::string(300, 'a')).string() + "/assets";
    const ProcessResult result = player({"--assets", tooLong});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("cannot be opened: name too long"), std::string::npos) << result.err;
    EXPECT_LT(result.err.size(), 400u) << "the long name is shown cut short";
}

// The root given relative to the working directory holds for every picture the game loads,
// not only for the check at start.
TEST_F(PlayerErrors, ARelativeAssetFolderDrawsEveryPicture) {
    std::filesystem::create_directory_symlink(HEXSTARS_SOURCE_ASSETS, folder / "as-ok");
    const std::filesystem::path script = folder.write("look.txt", "frames 90\nstate\n");
    ProcessSetup setup;
    setup.timeLimit = std::chrono::seconds(60);
    // "as-ok" is resolved from here. The link lies in the temporary folder, so the name would not
    // be found from the directory the tests run in.
    setup.workingDirectory = folder.path();
    const ProcessResult result = runProcessWith(
        playerBinary(),
        {"--headless", "--data-dir", (folder / "data").string(), "--assets", "as-ok", "--script", script.string()},
        folder.path(), setup);
    EXPECT_EQ(result.status, 0) << result.err;
    // Shows that the script was played. Without it, the two searches below would also pass on a
    // run that printed nothing.
    EXPECT_NE(result.out.find("\"scene\""), std::string::npos) << "a state line: " << result.out.substr(0, 200);
    EXPECT_EQ(result.out.find("drawn as nothing"), std::string::npos) << result.out;
    EXPECT_EQ(result.err.find("drawn as nothing"), std::string::npos) << result.err;
}

// Pairs a folder with the message expected for it, without the program name in front and the line
// break at the end.
struct UnfitDataFolder {
    const char* folder;
    const char* says;
};

// A data folder on the kernel's own file systems is named for what it is, by the player and
// by the tools alike.
TEST_F(PlayerErrors, ADataFolderOnNoWritableFileSystemIsSaidToBeSo) {
    const UnfitDataFolder cases[] = {
        {"/proc/self", "the data folder /proc/self is not on a writable file system (it is proc)"},
        {"/sys/kernel", "the data folder /sys/kernel is not on a writable file system (it is sysfs)"},
    };
    for (const UnfitDataFolder& c : cases) {
        // A system without this folder, such as a container with no sysfs, skips the case instead
        // of failing it.
        if (!std::filesystem::is_directory(c.folder)) continue;
        // The first command line plays an empty script; the other two use the store and settings
        // tools. words[3] labels a failure: "--script" for the player and "list" for both tools.
        for (const std::vector<std::string>& words :
             {std::vector<std::string>{"--headless", "--data-dir", c.folder, "--script", "/dev/null"},
              std::vector<std::string>{"--data-dir", c.folder, "store", "list"},
              std::vector<std::string>{"--data-dir", c.folder, "settings", "list"}}) {
            const ProcessResult result = runProcess(playerBinary(), words, folder.path());
            EXPECT_EQ(result.status, 1) << c.folder << " " << words[3] << ": " << result.err;
            EXPECT_EQ(result.err, std::string("hexstars: ") + c.says + "\n") << words[3];
        }
    }
}

TEST_F(PlayerErrors, ADataFolderThatCannotBeEnteredSaysPermissionDenied) {
    const std::filesystem::path data = folder / "shut";
    // Creates the data folder with a stored value in it while it is still accessible, so the later
    // refusals can come only from its permissions.
    ASSERT_EQ(runProcess(playerBinary(), {"--data-dir", data.string(), "store", "set", "isFirst", "bool", "false"},
                         folder.path())
                  .status,
              0);
    // Temporary folders are often closed to other users. Opening this one makes sure that the
    // unprivileged run is stopped at the data folder and not above it.
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
    // 0666 allows reading and writing but lacks the execute bit, without which nothing inside the
    // folder can be reached.
    std::filesystem::permissions(data, std::filesystem::perms(0666));
    // Permission bits do not hold back root, so the check would fail in a test run started as root
    // if the player kept those rights.
    const ProcessResult played = runUnprivileged({"--headless", "--data-dir", data.string(), "--script", "/dev/null"},
                                                 folder.path());
    const ProcessResult listed = runUnprivileged({"--data-dir", data.string(), "store", "list"}, folder.path());
    // Restored before the checks, so the folder can be entered again for clean-up whatever they
    // find.
    std::filesystem::permissions(data, std::filesystem::perms(0755));
    const std::string says = "hexstars: the data folder " + data.string() + " cannot be opened: permission denied\n";
    EXPECT_EQ(played.status, 1) << played.err;
    EXPECT_EQ(played.err, says);
    EXPECT_EQ(listed.status, 1) << listed.err;
    EXPECT_EQ(listed.err, says);
}

}  // namespace
}  // namespace hexstars::test

namespace hexstars::test {
namespace {

// A script from a pipe plays as its lines come: the first state line is written while the
// writer still holds the pipe open, and a malformed line that comes later stops the game there.
TEST_F(PlayerScriptInput, AScriptFromAPipePlaysAsItsLinesCome) {
    const std::filesystem::path fifo = folder / "script.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path states = folder / "states.jsonl";
    // Opened for reading and writing, which never waits for the other end.
    const int script = open(fifo.c_str(), O_RDWR);
    ASSERT_GE(script, 0);
    // True only when the whole text was written. The texts are a few bytes long and fit easily
    // into the pipe, so the write does not wait for the player.
    const auto send = [script](const std::string& lines) {
        return write(script, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    };
    // Written by the writer thread and read here only after join(), so it needs no lock. The
    // thread records its trouble here and the checks stay on the main thread.
    std::string problem;
    std::thread writer([&] {
        if (!send("frames 3\nstate\n")) problem = "the pipe cannot be written";
        // Shorter than the 60 s of playBounded, so if no state line comes, the writer gives up and
        // reports it before the player is killed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Waits for a line break and not just for some text, so a half-written state line does not
        // count.
        while (readText(states).find('\n') == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) {
                problem = "no state line came while the script was still open";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!send("frames 2\nbogus\nstate\n")) problem = "the pipe cannot be written";
        // Closes the writing end held here, so a player that is still reading comes to the end of
        // the script instead of waiting for more.
        close(script);
    });
    const ProcessResult result =
        playBounded({"--script", fifo.string(), "--state-out", states.string()});
    writer.join();
    EXPECT_EQ(problem, "");
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find("script.fifo:4: unknown command 'bogus'"), std::string::npos) << result.err;
    EXPECT_EQ(readLines(states).size(), 1u) << "the line after the malformed one is not played";
}

// A regular file is checked whole before the game starts, however far down its malformed line.
TEST_F(PlayerScriptInput, AMalformedLineFarDownAFileIsRefusedBeforeTheGameStarts) {
    // The first line would print a state at once if lines were played as they are read, so the
    // empty output below shows that the check came first. The bad line is number 1 + 20000 + 1 =
    // 20002 and gives only one coordinate.
    std::string text = "state\n";
    for (int i = 0; i < 20000; ++i) text += "frames 0\n";
    const std::filesystem::path script = folder.write("long.txt", text + "tap 1\n");
    const ProcessResult result = playBounded({"--script", script.string()});
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find("long.txt:20002: tap takes X Y"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty()) << "nothing is played: " << result.out.substr(0, 200);
    EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "the game did not start";
}

TEST_F(PlayerScriptInput, ALineOfTheLongestLengthEndingInCrLfIsPlayed) {
    constexpr std::size_t kLineLimit = 4096;
    // 5 letters and 4091 spaces make exactly 4096 bytes. With the carriage return the line has
    // 4097, so the line ending must not count towards the limit, and the trailing spaces must not
    // spoil the command.
    const std::string longest = "state" + std::string(kLineLimit - 5, ' ');
    const std::filesystem::path script = folder.write("crlf.txt", "frames 1\r\n" + longest + "\r\n" + longest + "\r\n");
    const ProcessResult result = playBounded({"--script", script.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    // Without --state-out the state lines go to standard output, one for each of the two longest
    // lines.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 2) << "two state lines";
}

}  // namespace
}  // namespace hexstars::test
