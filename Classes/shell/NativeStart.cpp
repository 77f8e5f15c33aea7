/*
 * Starts the game once and, on later calls, only restores its graphics. Whether the single GameApp
 * held by theApp() exists decides which path nativeStart takes, so nativeShutdown, by emptying
 * that holder, makes the next call a full start.
 */
#include "shell/NativeStart.h"

#include <chrono>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/ImageCache.h"
#include "shell/GameApp.h"

namespace hexstars {

namespace {

std::unique_ptr<GameApp>& theApp() {
    static std::unique_ptr<GameApp> app;
    return app;
}

long clockSeed() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

void reloadGlResources(engine::Director& director) {
    // Only the renderer's own steps depend on there being one; the image upload, the event and the
    // state reset happen either way.
    if (engine::Renderer* renderer = director.getRenderer()) {
        renderer->invalidateState();
        renderer->reloadShaders();
        renderer->reinitPrimitives();
    }
    engine::ImageCache::shared().uploadAllAgain();
    engine::Notifications::shared().post("event_come_to_foreground");
    director.resetGlState();
}

}  // namespace

void nativeStart(int width, int height, std::optional<long> seed) {
    engine::Director& director = engine::Director::shared();
    if (theApp()) {
        reloadGlResources(director);
        return;
    }
    director.getView().setPixelSize(static_cast<float>(width), static_cast<float>(height));
    engine::seedRandom(seed ? *seed : clockSeed());
    // Stored before run() is called, so startedApp() already returns the app to code that run()
    // reaches.
    theApp() = std::make_unique<GameApp>();
    theApp()->run();
}

GameApp* startedApp() { return theApp().get(); }

void nativeShutdown() { theApp().reset(); }

}  // namespace hexstars
