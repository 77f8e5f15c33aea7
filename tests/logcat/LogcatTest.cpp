/*
 * Follows a line from engine::log into the shared LogBuffer and, while echo is on, further into
 * liblog. SetUp empties both the buffer and the recorded lines before installing recordLine as
 * liblog's logger. The logger and the buffer are shared by the whole process, so each test starts
 * from that reset and TearDown puts the stderr logger back.
 */
#include <android/log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

struct LoggedLine {
    int priority;
    std::string tag;
    std::string message;
};

// liblog takes a plain function pointer that carries no state, so the recorded lines live in a
// static.
std::vector<LoggedLine>& logged() {
    static std::vector<LoggedLine> lines;
    return lines;
}

void recordLine(const __android_logger_data* data, const char* message) {
    // A std::string must not be built from a null pointer, so a missing tag is stored as empty.
    logged().push_back({data->priority, data->tag ? data->tag : "", message});
}

// liblog's logger hook catches what the engine hands to __android_log_write, as logd would.
class LogcatTest : public ::testing::Test {
protected:
    void SetUp() override {
        logged().clear();
        engine::LogBuffer::shared().clear();
        engine::LogBuffer::shared().setEcho(true);
        __android_log_set_logger(recordLine);
    }
    void TearDown() override { __android_log_set_logger(__android_log_stderr_logger); }
};

TEST_F(LogcatTest, EachLineGoesToLogcatWithTheGameTagAtInfoPriority) {
    engine::log("surface: %dx%d", 480, 800);
    engine::log("moreGame");

    // This has to be an assertion that stops the test, as the checks below index both lines.
    ASSERT_EQ(logged().size(), 2u) << "lines that reached liblog";
    EXPECT_EQ(logged()[0].tag, "hexstars");
    EXPECT_EQ(logged()[0].priority, ANDROID_LOG_INFO);
    EXPECT_EQ(logged()[0].message, "surface: 480x800");
    EXPECT_EQ(logged()[1].message, "moreGame");
}

TEST_F(LogcatTest, TheRingBufferKeepsTheLinesTestsRead) {
    engine::log("assets: missing pic/none.png");

    EXPECT_TRUE(engine::LogBuffer::shared().contains("assets: missing pic/none.png"));
}

TEST_F(LogcatTest, EchoOffKeepsLinesOutOfLogcat) {
    // No need to undo this here: SetUp turns the echo on again for the next test.
    engine::LogBuffer::shared().setEcho(false);
    engine::log("quiet");

    EXPECT_TRUE(logged().empty()) << "lines that reached liblog with the echo off";
    EXPECT_TRUE(engine::LogBuffer::shared().contains("quiet"));
}

TEST_F(LogcatTest, LiblogReportsTheWriteAsDone) {
    // The library's own default path on a host: the write succeeds and answers a positive count.
    __android_log_set_logger(__android_log_stderr_logger);
    EXPECT_GT(__android_log_write(ANDROID_LOG_INFO, engine::kLogTag, "logcat test line"), 0);
}

}  // namespace
