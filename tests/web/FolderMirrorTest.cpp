/*
 * Runs settings through page loads against an in-memory browser storage, checking what a folder
 * mirror copies out and brings back. A test seeds or reads the storage map directly, calls
 * loadPage with a folder name to stand for one page, then sets values and flushes. The browser map
 * outlives a load, so a second load with another folder name sees just what the first one stored.
 */
#include "web/FolderMirror.h"

#include <gtest/gtest.h>

#include "MapStorage.h"
#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "web/PageStorage.h"

namespace hexstars::web::test {
namespace {

class FolderMirrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LogBuffer::shared().setEcho(false);
        engine::SettingsStore::shared().reset();
    }
    void TearDown() override {
        // The listener set in loadPage captures this fixture, while the settings store is shared
        // by the process, so the reset has to come before the fixture's members go.
        engine::SettingsStore::shared().reset();
        engine::LogBuffer::shared().setEcho(true);
    }

    // A page load: the folder is new (the module's memory file system), its files come back from
    // the browser storage, and the settings store opens its file there, as the page does.
    engine::SettingsStore& loadPage(const std::string& folder) {
        mirror = std::make_unique<FolderMirror>(storage, dir.file(folder));
        // Restoring comes before setFile, because the store looks for its file in the folder at
        // that point.
        mirror->restore();
        engine::SettingsStore& settings = engine::SettingsStore::shared();
        settings.setFile(dir.file(folder + "/settings.txt"));
        // Opening can itself change the folder, as when a damaged file is set aside, so the folder
        // is copied out once before the first flush.
        mirror->keep();
        // The result of keep() goes back to the store, which is how a refused copy turns into a
        // failed flush.
        settings.setFlushListener([this](const std::string&) { return mirror->keep(); });
        return settings;
    }

    engine::test::TempDir dir;
    MapStorage browser;
    int notices = 0;
    PageStorage storage{browser, [this] { ++notices; }};
    // Declared last, so it is destroyed before the storage it was built on.
    std::unique_ptr<FolderMirror> mirror;
};

TEST_F(FolderMirrorTest, FlushedSettingsOutliveThePage) {
    engine::SettingsStore& settings = loadPage("first");
    settings.setInt("pop_magic_nums", 4);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(browser.values.at("hexstars/files/settings.txt"), "hexstars-settings 1\npop_magic_nums 4\n");
    EXPECT_EQ(browser.values.count("hexstars/files/settings.txt.tmp"), 0u);

    engine::SettingsStore& again = loadPage("second");
    EXPECT_EQ(again.getInt("pop_magic_nums", 1), 4);
}

TEST_F(FolderMirrorTest, ADamagedSettingsFileIsKeptAsideInTheStorageToo) {
    browser.values["hexstars/files/settings.txt"] = "not a settings file";
    engine::SettingsStore& settings = loadPage("page");
    EXPECT_EQ(settings.getInt("pop_magic_nums", 1), 1);
    EXPECT_EQ(browser.values.at("hexstars/files/settings.txt.damaged"), "not a settings file");

    settings.setInt("pop_magic_nums", 2);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(browser.values.at("hexstars/files/settings.txt.damaged"), "not a settings file");
    EXPECT_EQ(browser.values.at("hexstars/files/settings.txt"), "hexstars-settings 1\npop_magic_nums 2\n");
}

TEST_F(FolderMirrorTest, ARefusedCopyFailsTheFlushAndKeepsTheEarlierCopy) {
    engine::SettingsStore& settings = loadPage("page");
    settings.setInt("a", 1);
    ASSERT_TRUE(settings.flush());
    browser.full = true;
    settings.setInt("a", 2);
    EXPECT_FALSE(settings.flush()) << "a copy the browser refused is no successful flush";
    EXPECT_EQ(browser.values.at("hexstars/files/settings.txt"), "hexstars-settings 1\na 1\n");
    EXPECT_EQ(notices, 1);
}

TEST_F(FolderMirrorTest, OnlyPlainFileNamesAreWrittenBack) {
    // Joined to the folder path, these names would land beside the folder, in a subfolder and on
    // the folder itself.
    browser.values["hexstars/files/../escape.txt"] = "x";
    browser.values["hexstars/files/sub/inner.txt"] = "x";
    browser.values["hexstars/files/"] = "x";
    loadPage("page");
    EXPECT_FALSE(dir.exists("escape.txt"));
    EXPECT_FALSE(dir.exists("page/sub"));
}

TEST_F(FolderMirrorTest, UnchangedFilesAreNotWrittenAgain) {
    engine::SettingsStore& settings = loadPage("page");
    settings.setInt("a", 1);
    ASSERT_TRUE(settings.flush());
    // MapStorage counts refused writes too, so an equal count means no write was even tried.
    const int writes = browser.writes;
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(browser.writes, writes);
}

}  // namespace
}  // namespace hexstars::web::test
