#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/director/EngineReset.h"
#include "engine/platform/AssetPaths.h"

namespace engine::test {
namespace {

// A test case or a host's second start meets the engine as a fresh process has it, also in
// the singletons that keep paths and lines.
TEST(EngineReset, ForgetsTheAssetPathsAndTheLogsLines) {
    AssetPaths::shared().setRoot("/somewhere/assets");
    AssetPaths::shared().setRoots({"pic", ""});
    LogBuffer::shared().setEcho(false);
    log("%s", "a line from an earlier case");

    resetEngine();

    EXPECT_EQ(AssetPaths::shared().root(), "") << "the asset root outlived the reset";
    EXPECT_TRUE(AssetPaths::shared().roots().empty()) << "the search paths outlived the reset";
    EXPECT_TRUE(LogBuffer::shared().lines().empty()) << "the log's lines outlived the reset";
}

}  // namespace
}  // namespace engine::test
