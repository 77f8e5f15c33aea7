/*
 * Checks reading values by key from property list files, and the folder search that finds those
 * files. Each test writes its own files into a temporary directory, points the shared asset paths
 * at it and then inspects both the returned text and the shared log. The log must be empty at the
 * start, because several tests count its lines exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/Dictionary.h"
#include "tests/engine/TempDir.h"

namespace engine::test {
namespace {

class DictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogBuffer::shared().setEcho(false);
        LogBuffer::shared().clear();
        AssetPaths::shared().setRoot(dir.path());
        AssetPaths::shared().setRoots({"", "pic"});
        dir.write("strings.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<plist><dict>\n"
                  "  <key>guanka</key><string>Level %d</string>\n"
                  "  <key>bonus</key><string>Bonus</string>\n"
                  "  <key>count</key><integer>12</integer>\n"
                  "  <key>empty</key><string></string>\n"
                  "</dict></plist>\n");
    }
    void TearDown() override {
        // The asset paths outlive the test but the temporary directory does not, so the settings
        // are undone before that member is destroyed.
        AssetPaths::shared().setRoot("");
        AssetPaths::shared().setRoots({});
    }
    TempDir dir;
};

// Values come back as stored text: the placeholder is not filled in and the integer 12 is returned
// as a string. Successful lookups log nothing.
TEST_F(DictionaryTest, ValuesAreReadByKey) {
    EXPECT_EQ(Dictionary::lookup("strings.xml", "guanka"), "Level %d");
    EXPECT_EQ(Dictionary::lookup("strings.xml", "bonus"), "Bonus");
    EXPECT_EQ(Dictionary::lookup("strings.xml", "count"), "12");
    EXPECT_EQ(Dictionary::lookup("strings.xml", "empty"), "");
    EXPECT_TRUE(LogBuffer::shared().lines().empty());
}

TEST_F(DictionaryTest, MissingKeyGivesEmptyTextAndOneLogLinePerCall) {
    EXPECT_EQ(Dictionary::lookup("strings.xml", "mubiao"), "");
    // The repeated call must log again, so a missing key is not reported just once.
    EXPECT_EQ(Dictionary::lookup("strings.xml", "mubiao"), "");
    const std::vector<std::string> lines = LogBuffer::shared().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Dictionary: no key 'mubiao' in 'strings.xml'");
}

TEST_F(DictionaryTest, MissingOrDamagedFileGivesEmptyTextAndOneLogLineNamingFileAndKey) {
    // Three ways to fail: a file that is not written at all, XML cut off in the middle, and
    // well-formed XML whose root is not a dictionary.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"absent.xml", ""}, {"broken.xml", "<dict><key>a</key><string>b"}, {"other.xml", "<list/>"}};
    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        LogBuffer::shared().clear();
        if (!content.empty()) dir.write(name, content);
        EXPECT_EQ(Dictionary::lookup(name, "a"), "");
        const std::vector<std::string> lines = LogBuffer::shared().lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("'a'"), std::string::npos) << lines[0];
    }
}

TEST_F(DictionaryTest, LoadedDictionaryAnswersWithoutLogging) {
    const std::optional<Dictionary> dictionary = Dictionary::load("strings.xml");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->size(), 4u);
    // Asking a loaded dictionary for a missing key is silent, unlike the static lookup, which logs
    // it.
    EXPECT_EQ(dictionary->text("nothing"), "");
    EXPECT_TRUE(LogBuffer::shared().lines().empty());
}

TEST_F(DictionaryTest, AssetPathsSearchesItsFoldersInOrder) {
    mkdir(dir.file("pic").c_str(), 0755);
    dir.write("pic/a.png", "x");
    EXPECT_EQ(AssetPaths::shared().fullPath("a.png"), dir.file("pic/a.png"));
    EXPECT_EQ(AssetPaths::shared().fullPath("pic/a.png"), dir.file("pic/a.png"));
    // A file found nowhere still gets a path, directly under the root, so a returned path does not
    // prove that the file exists; the exists call answers that.
    EXPECT_EQ(AssetPaths::shared().fullPath("b.png"), dir.file("b.png"));
    EXPECT_TRUE(AssetPaths::shared().exists("a.png"));
    EXPECT_FALSE(AssetPaths::shared().exists("b.png"));
    EXPECT_EQ(AssetPaths::shared().readFile("pic/a.png"), std::optional<std::string>("x"));
    EXPECT_FALSE(AssetPaths::shared().readFile("b.png"));
}

}  // namespace
}  // namespace engine::test
