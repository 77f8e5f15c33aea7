#pragma once

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/EngineReset.h"
#include "engine/scene/Scene.h"

namespace engine::test {

constexpr float kFrame = 1.0f / 60;

// A fresh engine with a running empty scene; the log is quiet and emptied.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LogBuffer::shared().setEcho(false);
        LogBuffer::shared().clear();
        resetEngine();
        director().view().setPixelSize(480, 800);
        director().view().setDesignResolution(480, 800, FitPolicy::Letterbox);
        scene = Scene::create();
        director().start(scene);
    }

    void TearDown() override { resetEngine(); }

    static Director& director() { return Director::shared(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) director().step(kFrame);
    }

    Scene* scene = nullptr;  // the running scene, owned by the director
};

}  // namespace engine::test
