/*
 * Checks how the game's host store keeps typed values as text in the browser storage. Each save
 * goes from the host store through the page storage into a map that tests can read, fill or mark
 * as full. Several stores over the same page storage stand for a reopened page or for a second
 * tab. Log lines and page notices are counted to show that trouble is reported, and how often.
 */
#include "web/StorageHostStore.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/base/Log.h"
#include "tests/web/MapStorage.h"
#include "web/PageStorage.h"

namespace hexstars::web::test {
namespace {

using Kind = HostStoreEntry::Kind;

class StorageHostStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LogBuffer::shared().setEcho(false);
        // The log is shared by the whole test program, so it is emptied here for the line counts
        // to start at zero.
        engine::LogBuffer::shared().clear();
    }
    void TearDown() override { engine::LogBuffer::shared().setEcho(true); }

    std::vector<std::string> log() { return engine::LogBuffer::shared().takeNew(); }

    MapStorage browser;
    int notices = 0;
    PageStorage storage{browser, [this] { ++notices; }};
};

TEST_F(StorageHostStoreTest, EveryKindRoundTripsThroughTheBrowserStorageUnderThePagePrefix) {
    // 110 cells fill the 10 x 11 board, and counting up from -3 to 106 covers negative numbers,
    // zero and numbers of several digits.
    std::vector<int> board(110);
    std::iota(board.begin(), board.end(), -3);
    {
        // This store is gone before the values are read back, so what the reopened one returns
        // must come from the browser storage.
        StorageHostStore store(storage);
        // The smallest int is written as a difference because 2147483648 does not fit an int, so
        // its negation would not be an int constant.
        store.saveInt("score", -2147483647 - 1);
        store.saveBool("haveMap", true);
        store.saveBool("isFirst", false);
        store.saveIntArr("currMap", board.data(), 10, 11);
        // Null data is accepted here since 0 rows of 11 make no cells to read; the same null with
        // 2 x 2 cells is refused in a later test.
        store.saveIntArr("empty", nullptr, 0, 11);
    }
    EXPECT_EQ(browser.values.at("hexstars/host/score"), "int -2147483648");
    EXPECT_EQ(browser.values.at("hexstars/host/haveMap"), "bool true");
    EXPECT_EQ(browser.values.at("hexstars/host/currMap").substr(0, 16), "ints 10x11 -3,-2");
    for (const auto& [key, value] : browser.values) EXPECT_TRUE(key.starts_with("hexstars/")) << key;

    StorageHostStore reopened(storage);
    EXPECT_EQ(reopened.getInt("score", 0), -2147483647 - 1);
    EXPECT_TRUE(reopened.getBool("haveMap", false));
    EXPECT_FALSE(reopened.getBool("isFirst", true));
    EXPECT_EQ(reopened.getIntArr("currMap", 10, 11), board) << "a 10 x 11 board cell for cell";
    EXPECT_EQ(reopened.getIntArr("empty", 0, 11), std::vector<int>{});
    EXPECT_EQ(reopened.entries().size(), 5u);
    EXPECT_TRUE(log().empty());
}

TEST_F(StorageHostStoreTest, ReadsGiveTheDefaultsOfTheOtherHosts) {
    StorageHostStore store(storage);
    EXPECT_EQ(store.getInt("never", 42), 42);
    EXPECT_TRUE(store.getBool("never", true));
    EXPECT_EQ(store.getIntArr("never", 10, 11), std::nullopt);

    store.saveInt("mixed", 3);
    EXPECT_FALSE(store.getBool("mixed", false)) << "another kind reads as the default";
    EXPECT_EQ(store.getIntArr("mixed", 1, 1), std::nullopt);
    // The reads of the absent key above log nothing, so the two lines come from the bool and the
    // array read of "mixed".
    EXPECT_EQ(log().size(), 2u) << "one line for each read of the wrong kind";

    const std::vector<int> three = {1, 2, 3};
    store.saveIntArr("short", three.data(), 1, 3);
    // 110 cells are asked for and three come back, so a caller cannot rely on the length it asked
    // for.
    EXPECT_EQ(store.getIntArr("short", 10, 11), three) << "the array as saved, whatever shape is asked";
}

TEST_F(StorageHostStoreTest, MalformedSavesAreRefusedWithALogLine) {
    StorageHostStore store(storage);
    // The data is null in all three saves, so the shape and the pointer have to be checked before
    // a cell is read. The last shape is 2048 x 2048, or 4,194,304 cells.
    store.saveIntArr("noData", nullptr, 2, 2);
    store.saveIntArr("negative", nullptr, -1, 2);
    store.saveIntArr("huge", nullptr, 1 << 11, 1 << 11);
    EXPECT_TRUE(browser.values.empty());
    EXPECT_EQ(log().size(), 3u);
}

TEST_F(StorageHostStoreTest, ADamagedValueIsKeptAsideAndReadsAsTheDefault) {
    // Each text breaks the format in its own way, such as a missing number, trailing characters, a
    // number too large for an int, three or five numbers for four cells, a negative row count or
    // an unknown kind.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"a", ""}, {"b", "int"}, {"c", "int 12x"}, {"d", "int 99999999999"}, {"e", "bool yes"},
        {"f", "ints 2x2 1,2,3"}, {"g", "ints 2x2 1,2,3,4,5"}, {"h", "ints axb 1"}, {"i", "ints -1x2 "},
        {"j", "float 1.5"},
    };
    // Written straight into the map before the store is made, as if left there by an earlier
    // session.
    for (const auto& [key, text] : damaged) browser.values["hexstars/host/" + key] = text;
    StorageHostStore store(storage);
    for (const auto& [key, text] : damaged) {
        EXPECT_EQ(store.getInt(key, 7), 7) << key << ": " << text;
        // The copy keeps its exact text under a separate prefix, so it cannot be taken for a host
        // value.
        EXPECT_EQ(browser.values.at("hexstars/damaged/host/" + key), text) << key;
    }
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(log().size(), damaged.size()) << "one line per damaged value";

    store.saveInt("a", 1);
    EXPECT_EQ(browser.values.at("hexstars/damaged/host/a"), "") << "the game's save leaves the damaged copy";
}

TEST_F(StorageHostStoreTest, AFullStorageKeepsTheEarlierValueAndIsReportedOnce) {
    StorageHostStore store(storage);
    store.saveInt("score", 10);
    // From here the storage refuses writes, while the 10 saved before stays in place.
    browser.full = true;
    store.saveInt("score", 20);
    store.saveInt("score", 30);
    store.saveBool("haveMap", true);
    EXPECT_EQ(browser.values.at("hexstars/host/score"), "int 10") << "no earlier value is lost";
    // Three saves were refused, over two different keys, so the notice is given once for the
    // storage and not once per save or key.
    EXPECT_EQ(notices, 1) << "the page's notice once";
    EXPECT_EQ(log().size(), 1u) << "one log line";
    EXPECT_EQ(store.getInt("score", 0), 30) << "this session goes on with what the game saved";
    EXPECT_TRUE(store.getBool("haveMap", false));

    // It shares the page storage with the first store yet reads 10, so the refused 30 was held by
    // the first store alone.
    StorageHostStore reopened(storage);
    EXPECT_EQ(reopened.getInt("score", 0), 10);
}

// Two tabs of one page: two stores over one browser storage.
TEST_F(StorageHostStoreTest, ATabReadsWhatAnotherTabSavedSinceItOpened) {
    StorageHostStore first(storage);
    StorageHostStore second(storage);
    // This read finds nothing before the other tab saves, so a store that remembered the missing
    // key would fail the check below.
    EXPECT_FALSE(first.getBool("haveMap", false));
    const std::vector<int> board{1, 2, 3, 4};
    second.saveBool("haveMap", true);
    second.saveIntArr("currMap", board.data(), 2, 2);
    EXPECT_TRUE(first.getBool("haveMap", false)) << "the other tab's saved game is offered";
    EXPECT_EQ(first.getIntArr("currMap", 2, 2), board);
}

TEST_F(StorageHostStoreTest, TheBestScoreOnlyRisesWhicheverTabSavesIt) {
    struct Case {
        int stored;
        int saved;
        int expected;
    };
    // The cases are a lower score after a higher one, a higher after a lower, and an equal one.
    for (const Case& c : {Case{1595, 245, 1595}, Case{245, 1595, 1595}, Case{700, 700, 700}}) {
        // Without clearing, the best score of one case would carry over and decide the next.
        browser.values.clear();
        StorageHostStore stale(storage);
        StorageHostStore other(storage);
        // The stale tab has seen 0, so comparing with its own last reading would let 245 replace
        // 1595. The save has to compare with what the storage holds now, and the tab then reads
        // 1595 as well.
        EXPECT_EQ(stale.getInt("maxScore", 0), 0);
        other.saveInt("maxScore", c.stored);
        stale.saveInt("maxScore", c.saved);
        EXPECT_EQ(browser.values.at("hexstars/host/maxScore"), "int " + std::to_string(c.expected))
            << "stored " << c.stored << ", then " << c.saved << " saved by a tab that read 0";
        EXPECT_EQ(stale.getInt("maxScore", 0), c.expected);
    }
    StorageHostStore store(storage);
    // The rule belongs to "maxScore": an ordinary key goes from 10 down to 5.
    store.saveInt("score", 10);
    store.saveInt("score", 5);
    EXPECT_EQ(store.getInt("score", 0), 5) << "other values are stored as given";
}

TEST_F(StorageHostStoreTest, AValueTheStorageRefusedOutlivesTheStoredOneInThisSession) {
    StorageHostStore store(storage);
    store.saveBool("haveMap", false);
    browser.full = true;
    store.saveBool("haveMap", true);
    // Reads normally follow the storage, as the two-tab test shows, but a refused save takes
    // precedence: the stored false is older than the true this session tried to save.
    EXPECT_TRUE(store.getBool("haveMap", false));
    EXPECT_EQ(browser.values.at("hexstars/host/haveMap"), "bool false");
}

}  // namespace
}  // namespace hexstars::web::test
