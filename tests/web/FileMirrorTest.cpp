/*
 * Checks that the settings file survives page loads by way of the browser storage. The settings
 * store writes a real file in a temporary folder, its flush listener has the mirror copy that file
 * into the storage, and the next loadPage() restores it into another folder. The settings store
 * and the log are shared singletons, so the fixture resets them around each test, while the
 * browser map lives through all page loads of one test.
 */
#include "web/FileMirror.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "Classes/host/Globals.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/engine/TempDir.h"
#include "tests/web/MapStorage.h"
#include "web/PageStorage.h"

namespace hexstars::web::test {
namespace {

class FileMirrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LogBuffer::shared().setEcho(false);
        engine::SettingsStore::shared().reset();
    }
    void TearDown() override {
        // The listener set in loadPage() captures this fixture, and the store outlives it, so the
        // store is reset before the fixture goes.
        engine::SettingsStore::shared().reset();
        engine::LogBuffer::shared().setEcho(true);
    }

    // A page load in the page's order: the folder is new (the module's memory file system), its
    // files come back from the browser storage, the listener is set, the settings store opens its
    // file there (the native start), and a damaged copy set aside on opening is kept.
    engine::SettingsStore& loadPage(const std::string& folder) {
        engine::SettingsStore::shared().reset();
        mirror = std::make_unique<FileMirror>(storage, dir.file(folder + "/settings.txt"));
        // Must come before setFile(), which opens whatever file is in the folder at that moment.
        mirror->restore();
        engine::SettingsStore& settings = engine::SettingsStore::shared();
        // The result of keep() goes back to the store, so a copy the storage refuses makes flush()
        // return false.
        settings.setFlushListener([this](const std::string&) { return mirror->keep(); });
        settings.setFile(mirror->file(), kSettingsHeader);
        // A damaged file is set aside on opening, so this call copies it at once instead of
        // waiting for the next flush to run the listener.
        mirror->keep();
        return settings;
    }

    engine::test::TempDir dir;
    // Order matters from here: the storage refers to the browser map and the counter, and the
    // mirror to the storage, so each is declared after what it uses and destroyed before it.
    MapStorage browser;
    int notices = 0;
    PageStorage storage{browser, [this] { ++notices; }};
    std::unique_ptr<FileMirror> mirror;
};

TEST_F(FileMirrorTest, FlushedSettingsOutliveThePage) {
    engine::SettingsStore& settings = loadPage("first");
    settings.setInt("pop_magic_nums", 4);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(browser.values.at("hexstars/files/settings.txt"), "hexstars-settings 1\npop_magic_nums 4\n");
    EXPECT_EQ(browser.values.count("hexstars/files/settings.txt.tmp"), 0u);

    // The new folder has no file of its own, so the 4 can come only from the browser storage; a
    // lost value would read as the default 1.
    engine::SettingsStore& again = loadPage("second");
    EXPECT_EQ(again.getInt("pop_magic_nums", 1), 4);
}

TEST_F(FileMirrorTest, ADamagedSettingsFileIsKeptAsideInTheStorageToo) {
    browser.values["hexstars/files/settings.txt"] = "not a settings file";
    engine::SettingsStore& settings = loadPage("page");
    EXPECT_EQ(settings.getInt("pop_magic_nums", 1), 1);
    EXPECT_EQ(browser.values.at("hexstars/files/settings.txt.damaged"), "not a settings file");

    // A later flush writes a good file under the normal name and must leave the copy set aside as
    // it was.
    settings.setInt("pop_magic_nums", 2);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(browser.values.at("hexstars/files/settings.txt.damaged"), "not a settings file");
    EXPECT_EQ(browser.values.at("hexstars/files/settings.txt"), "hexstars-settings 1\npop_magic_nums 2\n");
}

TEST_F(FileMirrorTest, ARefusedCopyFailsTheFlushAndKeepsTheEarlierCopy) {
    engine::SettingsStore& settings = loadPage("page");
    settings.setInt("a", 1);
    ASSERT_TRUE(settings.flush());
    browser.full = true;
    settings.setInt("a", 2);
    EXPECT_FALSE(settings.flush()) << "a copy the browser refused is no successful flush";
    EXPECT_EQ(browser.values.at("hexstars/files/settings.txt"), "hexstars-settings 1\na 1\n");
    EXPECT_EQ(notices, 1);
}

TEST_F(FileMirrorTest, OnlyTheFileAndItsDamagedCopiesAreKeptAndWrittenBack) {
    // Joined to the page folder, this key and the next both lead to escape.txt one level up. The
    // next one also begins with the name of a damaged copy, so comparing the beginning of a name
    // is not enough to keep it out.
    browser.values["hexstars/files/../escape.txt"] = "x";
    browser.values["hexstars/files/settings.txt.damaged/../../escape.txt"] = "x";
    browser.values["hexstars/files/other.txt"] = "x";
    browser.values["hexstars/files/settings.txt.damaged.2"] = "older damage";
    loadPage("page");
    EXPECT_FALSE(dir.exists("escape.txt"));
    EXPECT_FALSE(dir.exists("page/other.txt"));
    EXPECT_EQ(dir.read("page/settings.txt.damaged.2"), "older damage");

    // These files lie beside the settings file when the flush runs the mirror, so the test shows
    // that keep() chooses by name and does not copy the whole folder.
    std::ofstream(dir.file("page/settings.txt.lock")) << "";
    std::ofstream(dir.file("page/settings.txt.tmp")) << "half";
    std::ofstream(dir.file("page/notes.txt")) << "x";
    engine::SettingsStore::shared().setInt("a", 1);
    ASSERT_TRUE(engine::SettingsStore::shared().flush());
    EXPECT_EQ(browser.values.count("hexstars/files/settings.txt.lock"), 0u);
    EXPECT_EQ(browser.values.count("hexstars/files/settings.txt.tmp"), 0u);
    EXPECT_EQ(browser.values.count("hexstars/files/notes.txt"), 0u);
}

TEST_F(FileMirrorTest, UnchangedFilesAreNotWrittenAgain) {
    engine::SettingsStore& settings = loadPage("page");
    settings.setInt("a", 1);
    ASSERT_TRUE(settings.flush());
    // Counted after the first flush, so the comparison covers just the second one, which has
    // nothing new to store.
    const int writes = browser.writes;
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(browser.writes, writes);
}

}  // namespace
}  // namespace hexstars::web::test
