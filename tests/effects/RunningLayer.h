#pragma once

#include "Classes/host/Globals.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"

namespace hexstars::test {

// A plain layer in a running scene on the harness's engine, so actions and emitters run.
struct RunningLayer {
    RunningLayer() {
        // The game sets the design area when it launches; this stage runs without the game.
        engine::Director::shared().view().setDesignResolution(DESIGNSIZE.width, DESIGNSIZE.height,
                                                                  engine::FitPolicy::Letterbox);
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        engine::Director::shared().start(scene);
    }

    GameHarness harness;
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
};

}  // namespace hexstars::test
