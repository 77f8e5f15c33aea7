/*
 * Runs JNIUtil's reads and writes over a MemoryHostStore, without any Java VM. The fixture
 * installs a fresh store for each test, and the tests then compare three situations: a working
 * store, a store that lacks the methods, and no store at all. Only the first honours the caller's
 * default; the other two give 0, false or no array.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Classes/app/NativeStart.h"
#include "Classes/host/Globals.h"
#include "Classes/host/HostStore.h"
#include "Classes/host/JNIUtil.h"
#include "engine/base/Log.h"
#include "tests/support/MemoryHostStore.h"

namespace hexstars::test {
namespace {

class JNIUtilOverHostStore : public ::testing::Test {
protected:
    void SetUp() override {
        nativeShutdown();
        engine::LogBuffer::shared().clear();
        engine::LogBuffer::shared().setEcho(false);
        store = std::make_unique<MemoryHostStore>();
        HostStore::install(store.get());
    }
    void TearDown() override { nativeShutdown(); }

    // Counts lines, not occurrences: each comparison adds 0 or 1, however often the text appears
    // in that line.
    static int logLinesWith(const std::string& text) {
        int n = 0;
        for (const std::string& line : engine::LogBuffer::shared().lines()) n += line.find(text) != std::string::npos;
        return n;
    }

    std::unique_ptr<MemoryHostStore> store;
};

TEST_F(JNIUtilOverHostStore, BoardRoundTripsCellForCell) {
    std::vector<int> cells(110);
    // Gives 0, 1, 2, 3, 4, 5, 0 and so on (cell 8 is 56 % 6 = 2), so neighbours differ and a shift
    // by one cell would show.
    for (int i = 0; i < 110; ++i) cells[i] = (i * 7) % 6;
    JNIUtil::saveIntArr("currMap", cells.data(), 10, 11, JNICLASSPATH);
    std::unique_ptr<int[]> read = JNIUtil::getIntArr("currMap", 10, 11, JNICLASSPATH);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::vector<int>(read.get(), read.get() + 110), cells);
}

TEST_F(JNIUtilOverHostStore, AShortOrMissingArrayGivesNoneWithOneLogLine) {
    // 109 values are one short of the 10 * 11 = 110 cells asked for.
    store->putInts("currMap", std::vector<int>(109, 1));
    EXPECT_FALSE(JNIUtil::getIntArr("currMap", 10, 11, JNICLASSPATH));
    EXPECT_EQ(logLinesWith("getIntArr"), 1);

    store->erase("currMap");
    EXPECT_FALSE(JNIUtil::getIntArr("currMap", 10, 11, JNICLASSPATH));
    // The log is not cleared in between, so the second failure brings the total to two.
    EXPECT_EQ(logLinesWith("getIntArr"), 2);
}

TEST_F(JNIUtilOverHostStore, DefaultsOfUnwrittenKeysAndPropCountRead) {
    EXPECT_EQ(JNIUtil::getInt("guanKa", -1, JNICLASSPATH), -1);
    EXPECT_EQ(JNIUtil::getInt("score", -1, JNICLASSPATH), -1);
    EXPECT_EQ(JNIUtil::getInt("maxScore", 0, JNICLASSPATH), 0);
    EXPECT_TRUE(JNIUtil::getBool("isFirst", true, JNICLASSPATH));
}

TEST_F(JNIUtilOverHostStore, AHostWithoutTheMethodsGivesFixedFallbacks) {
    store->putInt("maxScore", 50);
    store->setLacksMethods(true);
    EXPECT_FALSE(JNIUtil::getBool("isFirst", true, JNICLASSPATH));
    // Neither the stored 50 nor the default 7 comes back, which tells the fixed fallback apart
    // from both.
    EXPECT_EQ(JNIUtil::getInt("maxScore", 7, JNICLASSPATH), 0);
    EXPECT_FALSE(JNIUtil::getIntArr("currMap", 10, 11, JNICLASSPATH));
}

TEST(JNIUtilWithoutAnyHost, ReadsGiveFixedFallbacksAndWritesAreDropped) {
    // There is no fixture here, so the test has to remove a store left by others itself.
    nativeShutdown();
    JNIUtil::saveInt("maxScore", 3, JNICLASSPATH);
    JNIUtil::saveBool("haveMap", true, JNICLASSPATH);
    EXPECT_EQ(JNIUtil::getInt("maxScore", 3, JNICLASSPATH), 0);
    EXPECT_FALSE(JNIUtil::getBool("haveMap", true, JNICLASSPATH));
    EXPECT_FALSE(JNIUtil::getIntArr("currMap", 10, 11, JNICLASSPATH));
}

}  // namespace
}  // namespace hexstars::test
