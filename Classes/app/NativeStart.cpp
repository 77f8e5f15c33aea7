/*
 * Runs the game's life in the process from the host's calls. Whether the single app object exists
 * decides what a native start does: without it the game is launched, with it just the graphics
 * resources are restored. Shutdown destroys the app, so the following start launches again.
 */
#include "Classes/app/NativeStart.h"

#include <chrono>
#include <memory>

#include "Classes/app/GameApp.h"
#include "engine/base/Random.h"
#include "engine/base/ReleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/EngineReset.h"
#include "engine/platform/Notifications.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ImageCache.h"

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
    // The renderer handed over last gets its GL objects rebuilt.
    if (engine::Renderer* renderer = InstalledHost::renderer()) {
        renderer->reloadResources();
    } else {
        // With no renderer installed through a handle, the cached images are marked to be uploaded
        // again instead.
        engine::ImageCache::shared().invalidateUploads();
    }
    engine::Notifications::shared().post("event_come_to_foreground");
    director.resetGlState();
}

}  // namespace

InstalledHost installHost(const HostServices& services) { return InstalledHost(services); }

void nativeStart(int width, int height, std::optional<long> seed) {
    engine::Director& director = engine::Director::shared();
    if (theApp()) {
        reloadGlResources(director);
        return;
    }
    // The pixel size has to be known before run, since launch fits the design resolution to this
    // same view.
    director.view().setPixelSize(static_cast<float>(width), static_cast<float>(height));
    engine::seedRandom(seed ? *seed : clockSeed());
    // The app is stored before it runs, so startedApp already gives it during launch.
    theApp() = std::make_unique<GameApp>();
    theApp()->run();
}

GameApp* startedApp() { return theApp().get(); }

void nativeShutdown() {
    // The scenes go first: their nodes still reach the app's scene manager and the caches.
    engine::Director::shared().reset();
    // The pool is drained while the app still exists, so objects it lets go can still reach the
    // scene manager.
    engine::ReleasePool::shared().drain();
    theApp().reset();
    engine::resetEngine();
    HostBridgeBackend::install(nullptr);
    HostStore::install(nullptr);
    InstalledHost::forgetAll();
}

}  // namespace hexstars
