#pragma once

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/engine/TempDir.h"

namespace engine::test {

// The game's header line, so that files written here read as the game's own.
inline constexpr const char* kSettingsHeader = "hexstars-settings 1";

// A test of the one settings store: it starts and ends empty, with the log quiet and cleared,
// and a folder of its own for files.
class SettingsStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LogBuffer::shared().setEcho(false);
        LogBuffer::shared().clear();
        store().reset();
    }
    void TearDown() override { store().reset(); }
    static SettingsStore& store() { return SettingsStore::shared(); }
    TempDir dir;
};

}  // namespace engine::test
