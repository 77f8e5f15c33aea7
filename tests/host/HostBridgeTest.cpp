/*
 * Checks that calls on HostBridge reach the installed HostBridgeBackend, and what they give when
 * there is none. One table of actions is run against an in-memory bridge, against no backend, and
 * against JavaHostBridge, which reaches a FakeJvm through the VM handed to engine::Jni. The log
 * buffer is shared between tests, so it is cleared before each step whose lines are compared.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Classes/app/NativeStart.h"
#include "Classes/host/Globals.h"
#include "Classes/host/HostBridge.h"
#include "Classes/host/HostBridgeBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/Jni.h"
#include "jni/JavaHostBridge.h"
#include "tests/host/FakeJvm.h"
#include "tests/host/JniHost.h"
#include "tests/support/MemoryBridge.h"

namespace hexstars::test {
namespace {

// Pairs a HostBridge member function with the name expected both as the call the backend sees and
// as the line in the log.
struct BridgeAction {
    const char* method;
    void (HostBridge::*call)();
};

const BridgeAction kActions[] = {
    {"moreGame", &HostBridge::cMoreGame},
    {"about", &HostBridge::cAbout},
    {"exitGame", &HostBridge::cExitGame},
};

class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LogBuffer::shared().clear();
        engine::LogBuffer::shared().setEcho(false);
        // NoHostMakesActionsNoOpsAndMusicOff installs nothing itself, so it depends on this to
        // drop a backend left by an earlier test.
        nativeShutdown();
    }
    void TearDown() override { nativeShutdown(); }
    static std::vector<std::string> log() { return engine::LogBuffer::shared().lines(); }
};

TEST_F(HostBridgeTest, IsOneInstance) { EXPECT_EQ(&HostBridge::getInstance(), &HostBridge::getInstance()); }

TEST_F(HostBridgeTest, DesktopBackendGetsEachActionAndTheNameIsLoggedAfter) {
    auto bridge = std::make_unique<MemoryBridge>();
    HostBridgeBackend::install(bridge.get());
    for (const BridgeAction& action : kActions) {
        // Clearing for each action lets the check below demand exactly one line; without it the
        // second round would still hold moreGame.
        engine::LogBuffer::shared().clear();
        (HostBridge::getInstance().*action.call)();
        EXPECT_EQ(bridge->takeCalls(), std::vector<std::string>{action.method});
        EXPECT_EQ(log(), std::vector<std::string>{action.method});
    }
    engine::LogBuffer::shared().clear();
    bridge->setMusicOn(false);
    EXPECT_FALSE(HostBridge::getInstance().getMusicOn());
    bridge->setMusicOn(true);
    // The free function isOpenMusic must follow the same switch as getMusicOn, so it is asked here
    // in its place.
    EXPECT_TRUE(::isOpenMusic());
    EXPECT_TRUE(log().empty()) << "the music switch is asked without a log line";
}

TEST_F(HostBridgeTest, NoHostMakesActionsNoOpsAndMusicOff) {
    for (const BridgeAction& action : kActions) (HostBridge::getInstance().*action.call)();
    EXPECT_FALSE(HostBridge::getInstance().getMusicOn());
    EXPECT_TRUE(log().empty());
}

TEST_F(HostBridgeTest, JavaHostIsCalledOnTheBridgeClass) {
    FakeJvm jvm;
    JniHost host(jvm, JNICLASSPATH, BRIDGECLASSPATH);
    engine::Jni::setJavaVM(jvm.vm());
    JavaHostBridge backend(BRIDGECLASSPATH);
    HostBridgeBackend::install(&backend);
    for (const BridgeAction& action : kActions) {
        engine::LogBuffer::shared().clear();
        (HostBridge::getInstance().*action.call)();
        // Calling back() on an empty vector is undefined, so the test stops here if no call
        // reached the VM.
        ASSERT_FALSE(jvm.calls().empty());
        EXPECT_EQ(jvm.calls().back().classPath, BRIDGECLASSPATH);
        EXPECT_EQ(jvm.calls().back().method, action.method);
        EXPECT_EQ(log(), std::vector<std::string>{action.method});
    }
    engine::LogBuffer::shared().clear();
    // JniHost reads musicOn when the method is invoked, so flipping it after construction changes
    // the next answer.
    host.musicOn = false;
    EXPECT_FALSE(HostBridge::getInstance().getMusicOn());
    host.musicOn = true;
    EXPECT_TRUE(HostBridge::getInstance().getMusicOn());
    EXPECT_EQ(jvm.calls().back().method, "isJniMusicOpen");
    EXPECT_TRUE(log().empty()) << "the music switch is asked without a log line";
    EXPECT_EQ(jvm.liveLocalRefs(), 0);
}

TEST_F(HostBridgeTest, JavaHostWithoutTheMethodsChangesNothing) {
    FakeJvm jvm;
    // The bridge class still has a method defined on it, but none of these four names, so it is
    // the method lookup that fails.
    JniHost host(jvm, JNICLASSPATH, BRIDGECLASSPATH, {"moreGame", "about", "exitGame", "isJniMusicOpen"});
    engine::Jni::setJavaVM(jvm.vm());
    JavaHostBridge backend(BRIDGECLASSPATH);
    HostBridgeBackend::install(&backend);
    for (const BridgeAction& action : kActions) (HostBridge::getInstance().*action.call)();
    EXPECT_FALSE(HostBridge::getInstance().getMusicOn());
    EXPECT_TRUE(jvm.calls().empty());
    EXPECT_FALSE(jvm.exceptionPending());
    EXPECT_EQ(jvm.liveLocalRefs(), 0);
    // Other log lines are allowed here, so only the action names are ruled out instead of asking
    // for an empty log.
    for (const BridgeAction& action : kActions) {
        for (const std::string& line : log()) EXPECT_NE(line, action.method) << "logged without a call";
    }
}

}  // namespace
}  // namespace hexstars::test
