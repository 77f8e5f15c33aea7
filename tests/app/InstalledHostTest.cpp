/*
 * Checks who owns the services a host installs into the game, and when they are taken out again.
 * installHost puts a set of services into process-wide slots and returns a handle; when the handle
 * ends, its services leave the slots, unless others have replaced them. The two helper functions
 * read every slot and name the kinds that are wrong or left over, so a failed comparison shows
 * them directly. The tests keep handles in std::optional where one has to end before another.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "Classes/app/InstalledHost.h"
#include "Classes/app/NativeStart.h"
#include "Classes/host/HostBridgeBackend.h"
#include "Classes/host/HostStore.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/null/NullRenderer.h"
#include "tests/support/MemoryBridge.h"
#include "tests/support/MemoryHostStore.h"

namespace hexstars::test {
namespace {

// A settings keeper that keeps what it is handed in memory.
class MemoryKeeper final : public engine::SettingsStore::Backend {
public:
    std::map<std::string, int> load() override { return kept; }
    bool keep(const engine::SettingsStore::Changes& changes) override {
        // Each change is applied to no earlier value, so the result depends on the change alone
        // and not on what was kept before.
        for (const auto& [key, change] : changes) kept[key] = change.appliedTo(std::nullopt);
        return true;
    }
    std::optional<std::string> readProblem() override { return std::nullopt; }

    std::map<std::string, int> kept;
};

// One host's services, each kind once.
struct Services {
    MemoryHostStore store;
    MemoryBridge bridge;
    engine::RecordingAudio audio;
    MemoryKeeper keeper;
    engine::NullRenderer renderer;

    HostServices handed() {
        HostServices services;
        services.store = &store;
        services.bridge = &bridge;
        services.audio = &audio;
        services.settingsFile = "settings.txt";
        services.settingsBackend = &keeper;
        services.renderer = &renderer;
        return services;
    }
};

// Which of `services` the game reaches now, by kind ("" when each one).
std::string notInstalled(Services& services) {
    // Each kind adds its name with a leading space, so a missing store and audio read " store
    // audio".
    std::string missing;
    if (HostStore::installed() != &services.store) missing += " store";
    if (HostBridgeBackend::installed() != &services.bridge) missing += " bridge";
    if (engine::Audio::shared().backend() != &services.audio) missing += " audio";
    if (engine::SettingsStore::shared().hostBackend() != &services.keeper) missing += " settings";
    if (engine::Director::shared().renderer() != &services.renderer) missing += " renderer";
    // InstalledHost keeps its own record of the renderer beside the director's, and the two can
    // differ, so both are checked.
    if (InstalledHost::renderer() != &services.renderer) missing += " renderer-record";
    return missing;
}

// Which kinds of service the game still reaches at all.
std::string stillInstalled() {
    std::string left;
    if (HostStore::installed()) left += " store";
    if (HostBridgeBackend::installed()) left += " bridge";
    if (engine::Audio::shared().backend()) left += " audio";
    if (engine::SettingsStore::shared().hostBackend()) left += " settings";
    if (engine::Director::shared().renderer()) left += " renderer";
    if (InstalledHost::renderer()) left += " renderer-record";
    return left;
}

class InstalledHostTest : public ::testing::Test {
protected:
    // The slots outlive a single test, so they are emptied both before and after: a test neither
    // inherits services nor leaves pointers to its own destroyed ones.
    void SetUp() override { nativeShutdown(); }
    void TearDown() override { nativeShutdown(); }
};

TEST_F(InstalledHostTest, TheGameReachesTheServicesWhileTheHandleLivesAndNoneAfter) {
    Services services;
    {
        const InstalledHost installed = installHost(services.handed());
        EXPECT_EQ(notInstalled(services), "");
        // Written while the handle lives but looked up in the keeper only after it has gone, so
        // the value must have been flushed by then.
        engine::SettingsStore::shared().setInt("pop_magic_nums", 4);
    }
    EXPECT_EQ(stillInstalled(), "") << "every service goes with the handle";
    EXPECT_EQ(services.keeper.kept, (std::map<std::string, int>{{"pop_magic_nums", 4}}))
        << "the settings written last reach the keeper before it is let go";
}

TEST_F(InstalledHostTest, AnEarlierHandleLeavesTheServicesThatReplacedItsOwn) {
    Services first;
    Services second;
    std::optional<InstalledHost> earlier = installHost(first.handed());
    const InstalledHost later = installHost(second.handed());
    // The earlier handle ends while the later one is alive. It must compare what is installed with
    // its own services and not simply clear the slots.
    earlier.reset();
    EXPECT_EQ(notInstalled(second), "");
}

TEST_F(InstalledHostTest, AHandleKeptPastTheShutdownLeavesTheNextInstallationAlone) {
    Services first;
    Services second;
    std::optional<InstalledHost> old = installHost(first.handed());
    nativeShutdown();
    EXPECT_EQ(stillInstalled(), "") << "the shutdown takes every service out";
    const InstalledHost next = installHost(second.handed());
    // By now this handle's services were already removed by the shutdown, and the slots hold the
    // next host's. Ending it must not touch them.
    old.reset();
    EXPECT_EQ(notInstalled(second), "");
}

TEST_F(InstalledHostTest, AMovedHandleHoldsTheServicesAndTheOneMovedFromNone) {
    Services services;
    std::optional<InstalledHost> from = installHost(services.handed());
    InstalledHost to = std::move(*from);
    // Destroys the moved-from handle itself, which must no longer count as the holder of anything.
    from.reset();
    EXPECT_EQ(notInstalled(services), "") << "the handle moved from took nothing out";
    to = InstalledHost();
    EXPECT_EQ(stillInstalled(), "") << "assigning over a handle takes its services out";
}

// Here comparing pointers is not enough: the first handle finds its own renderer still installed,
// yet the second handle now holds it. The renderer may go only with the later handle.
TEST_F(InstalledHostTest, TheSameRendererInstalledAgainStaysWhenTheFirstHandleGoes) {
    engine::NullRenderer renderer;
    HostServices services;
    services.renderer = &renderer;
    std::optional<InstalledHost> first = installHost(services);
    const InstalledHost again = installHost(services);
    first.reset();
    EXPECT_EQ(engine::Director::shared().renderer(), &renderer);
    EXPECT_EQ(InstalledHost::renderer(), &renderer);
}

}  // namespace
}  // namespace hexstars::test
