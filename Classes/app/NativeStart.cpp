#include "Classes/app/NativeStart.h"
#include "Classes/host/Globals.h"

#include <chrono>
#include <memory>

#include "Classes/app/GameApp.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/base/ReleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/EngineReset.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ImageCache.h"

namespace hexstars {

namespace {

std::unique_ptr<GameApp>& theApp() {
    static std::unique_ptr<GameApp> app;
    return app;
}

// The renderer handed over last; the second-surface path rebuilds its GL objects.
engine::Renderer*& installedRenderer() {
    static engine::Renderer* renderer = nullptr;
    return renderer;
}

long clockSeed() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

void reloadGlResources(engine::Director& director) {
    if (engine::Renderer* renderer = installedRenderer()) {
        renderer->reloadResources();
    } else {
        engine::ImageCache::shared().invalidateUploads();
    }
    engine::Notifications::shared().post("event_come_to_foreground");
    director.resetGlState();
}

}  // namespace

void installHost(HostServices services) {
    if (services.store) HostStore::install(std::move(services.store));
    if (services.bridge) HostBridgeBackend::install(std::move(services.bridge));
    if (services.audio) engine::Audio::shared().setBackend(std::move(services.audio));
    if (!services.settingsFile.empty()) engine::SettingsStore::shared().setFile(services.settingsFile, kSettingsHeader);
    if (!services.assetRoot.empty()) engine::AssetPaths::shared().setRoot(services.assetRoot);
    if (services.renderer) {
        installedRenderer() = services.renderer;
        engine::Director::shared().setRenderer(services.renderer);
    }
}

void nativeStart(int width, int height, HostServices services, std::optional<long> seed) {
    installHost(std::move(services));
    engine::Director& director = engine::Director::shared();
    if (theApp()) {
        reloadGlResources(director);
        return;
    }
    director.view().setPixelSize(static_cast<float>(width), static_cast<float>(height));
    engine::seedRandom(seed ? *seed : clockSeed());
    theApp() = std::make_unique<GameApp>();
    theApp()->run();
}

GameApp* startedApp() { return theApp().get(); }

void nativeShutdown() {
    // The scenes go first: their nodes still reach the app's scene manager and the caches.
    engine::Director::shared().reset();
    engine::ReleasePool::shared().drain();
    theApp().reset();
    engine::resetEngine();
    installedRenderer() = nullptr;
    HostBridgeBackend::install(nullptr);
    HostStore::install(nullptr);
}

}  // namespace hexstars
