/*
 * Drives the settings store through its public calls and judges it by the bytes it leaves on disk,
 * the lines it logs and what it returns. The usual path is setFile on a path in the test's
 * temporary folder, some setInt or addInt calls, flush, then a comparison of the whole file text.
 * The store and the log are shared by the process, so the tests rely on the fixture emptying both
 * beforehand: several of them count log lines exactly. Calling reset or setFile again is how a
 * test makes the store forget its memory and go back to the file.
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
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/engine/platform/SettingsStoreFixture.h"

namespace engine::test {
namespace {

constexpr const char* kHeader = kSettingsHeader;

class SettingsStoreTest : public SettingsStoreFixture {};

TEST_F(SettingsStoreTest, MissingFileGivesDefaults) {
    // Nothing has been written at this path yet. An absent file is a normal first start, so it
    // must leave the log empty, unlike a damaged one.
    store().setFile(dir.file("settings"), kHeader);
    EXPECT_EQ(store().getInt("pop_magic_nums", 1), 1);
    EXPECT_TRUE(store().keys().empty());
    EXPECT_TRUE(LogBuffer::shared().lines().empty());
}

TEST_F(SettingsStoreTest, FlushedValuesAreReadBack) {
    store().setFile(dir.file("settings"), kHeader);
    store().setInt("pop_magic_nums", 3);
    // The smallest int is spelled as a subtraction because 2147483648 does not fit in an int, so
    // the literal with a minus sign would have a wider type.
    store().setInt("pop_refreash_nums", -2147483647 - 1);
    ASSERT_TRUE(store().flush());
    // No temporary file may stay behind after a flush that succeeded.
    EXPECT_FALSE(dir.exists("settings.tmp"));
    EXPECT_EQ(dir.read("settings"), "hexstars-settings 1\npop_magic_nums 3\npop_refreash_nums -2147483648\n");

    // The reset empties the memory, so the values checked below can only come from the file. The
    // default is now 0, which neither value equals.
    store().reset();
    store().setFile(dir.file("settings"), kHeader);
    EXPECT_EQ(store().getInt("pop_magic_nums", 0), 3);
    EXPECT_EQ(store().getInt("pop_refreash_nums", 0), -2147483647 - 1);
}

TEST_F(SettingsStoreTest, ValuesAreOnlyInMemoryUntilFlushed) {
    store().setFile(dir.file("settings"), kHeader);
    store().setInt("a", 1);
    EXPECT_FALSE(dir.exists("settings"));
    // Naming the file again loads it afresh. As it was never written, the unflushed 1 is gone and
    // the default 9 comes back.
    store().setFile(dir.file("settings"), kHeader);
    EXPECT_EQ(store().getInt("a", 9), 9);
}

struct DamageCase {
    const char* name;
    std::string content;
};

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndReadsGiveDefaults) {
    // The contents break the format in different places: the header, its version, the value's
    // form, its range (99999999999 is beyond an int) and its presence. The junk is built with an
    // explicit length, 3 escaped bytes and 8 characters, because its first byte is a zero that
    // would otherwise end the string at once.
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
        // A folder of its own for the case: with a shared one, the second damaged file would find
        // settings.damaged taken and get another name.
        TempDir here;
        LogBuffer::shared().clear();
        here.write("settings", c.content);
        store().setFile(here.file("settings"), kHeader);
        // From the second case on, the store still held 7 for this key from the case before.
        // Getting 5 shows that setFile dropped it and that nothing was salvaged from the damaged
        // file.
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
    // Neither text has the header line, so the new file counts as damaged. No value is read in
    // this test: setFile alone must load the file and move it aside, under the next free name.
    store().setFile(dir.file("settings"), kHeader);
    EXPECT_EQ(dir.read("settings.damaged"), "first");
    EXPECT_EQ(dir.read("settings.damaged.2"), "second");
}

TEST_F(SettingsStoreTest, KeysWithWhitespaceAreRefused) {
    store().setFile(dir.file("settings"), kHeader);
    // The file holds one key and value per line with a space between them, so a key that is empty
    // or has whitespace could not be read back as it was set.
    for (const std::string key : {"two words", "line\nbreak", "", "tab\tkey"}) {
        store().setInt(key, 1);
        EXPECT_EQ(store().getInt(key, 0), 0);
    }
    EXPECT_TRUE(store().keys().empty());
    // Four refused keys give four lines, so the getInt calls on the same keys add none.
    EXPECT_EQ(LogBuffer::shared().lines().size(), 4u);
}

TEST_F(SettingsStoreTest, FlushWithoutAFileFailsWithALogLine) {
    // No setFile comes first: after the fixture's reset the store has no path to write to, yet it
    // still accepts values in memory.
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
        // The value changes in each round, so each flush has something new to write and fails
        // afresh; only the log line is held back.
        store().setInt("a", value);
        EXPECT_FALSE(store().flush());
    }
    const std::vector<std::string> lines = LogBuffer::shared().lines();
    ASSERT_EQ(lines.size(), 1u) << "five failed flushes of one cause";
    EXPECT_NE(lines[0].find(dir.file("no-such-folder/settings")), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("(No such file or directory)"), std::string::npos) << lines[0];
}

// Searches the whole log for a piece of text, for tests that fix neither the number of lines nor
// their order.
bool logMentions(const std::string& part) {
    for (const std::string& line : LogBuffer::shared().lines()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST_F(SettingsStoreTest, AFileThatIsNoRegularFileIsNeitherWaitedForNorReplaced) {
    ASSERT_EQ(mkfifo(dir.file("settings").c_str(), 0644), 0);
    store().setFile(dir.file("settings"), kHeader);  // a FIFO without a writer would block an ordinary open
    EXPECT_EQ(store().getInt("a", 5), 5);
    store().setInt("a", 1);
    EXPECT_FALSE(store().flush());
    struct stat info {};
    // lstat looks at the path itself without following a link. Had the flush renamed a new file
    // over the FIFO, the path would now show a regular file.
    ASSERT_EQ(lstat(dir.file("settings").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "it is left as it was";
    EXPECT_TRUE(logMentions("not a regular file"));
}

TEST_F(SettingsStoreTest, FlushListenerSeesTheWrittenFileAndDecidesTheResult) {
    std::vector<std::string> seen;
    // The listener holds references to these locals, so it must not be called once the test body
    // has ended. The reset further down drops it, and the fixture's TearDown does so if the test
    // stops early.
    bool keep = true;
    // Set before the file, as a host does before the game opens it.
    store().setFlushListener([&](const std::string& path) {
        // Reading the file inside the callback records what a host would find at that very moment.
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
    // Two calls show that the second flush got as far as the listener, so its false is the
    // listener's answer and not a failed write.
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


TEST_F(SettingsStoreTest, CountChangesApplyToTheCountAsKeptAndFollowEarlierWritesInMemory) {
    dir.write("settings", "hexstars-settings 1\npop_magic_nums 4\n");
    store().setFile(dir.file("settings"), kHeader);
    // The arguments are the key, the change and the default for a key not yet kept. The file's 4
    // goes to 3 and then 2; pop_refreash_nums is not in the file, so it starts at 1 and becomes 2.
    store().addInt("pop_magic_nums", -1, 1);
    store().addInt("pop_magic_nums", -1, 1);
    store().addInt("pop_refreash_nums", 1, 1);
    EXPECT_EQ(store().getInt("pop_magic_nums", 0), 2);
    EXPECT_EQ(store().getInt("pop_refreash_nums", 0), 2) << "a count never kept starts at its default";
    store().setInt("glyphs", 1);
    store().addInt("glyphs", 2, 0);
    EXPECT_EQ(store().getInt("glyphs", 0), 3) << "a change after a value set here builds on that value";
    ASSERT_TRUE(store().flush());
    // The keys come out in alphabetical order and not in the order they were set: glyphs was
    // touched last and stands first.
    EXPECT_EQ(dir.read("settings"), "hexstars-settings 1\nglyphs 3\npop_magic_nums 2\npop_refreash_nums 2\n");
    // 2 plus 2147483647 would overflow an int, so the sum has to be capped instead of wrapping to
    // a negative count.
    store().addInt("pop_magic_nums", 2147483647, 1);
    EXPECT_EQ(store().getInt("pop_magic_nums", 0), 2147483647) << "a count stops at the largest int";
}


TEST_F(SettingsStoreTest, AFileChangedByAnotherWriterIsReadAgainAndAFlushAppliesOnlyTheChanges) {
    store().setFile(dir.file("settings"), kHeader);
    store().setInt("pop_refreash_nums", 5);
    ASSERT_TRUE(store().flush());
    // Another writer of the file (a browser page's other tab) spends one and sets a key.
    dir.write("settings", "hexstars-settings 1\nother 2\npop_refreash_nums 4\n");
    // The new content shows up without another setFile. The flush then applies the change of -1 to
    // the other writer's 4, giving 3; writing back from the old 5 would give 4 and lose the key
    // "other".
    EXPECT_EQ(store().getInt("pop_refreash_nums", 0), 4);
    store().addInt("pop_refreash_nums", -1, 1);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(dir.read("settings"), "hexstars-settings 1\nother 2\npop_refreash_nums 3\n");
}

}  // namespace
}  // namespace engine::test
