/*
 * Puts a host's services into the game and the engine, and takes them out again when the handle
 * ends. Each installation gets its own number, and a process-wide record notes which number last
 * supplied each kind of service. Ending a handle compares that record and the service actually in
 * place with its own, so handles may end in any order without disturbing a later installation.
 */
#include "Classes/app/InstalledHost.h"

#include <utility>

#include "Classes/host/Globals.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetPaths.h"
#include "engine/render/Renderer.h"

namespace hexstars {

namespace {

// Which installation put the service of each kind in place (0: none holds it). Plain data, so
// it is there for the hosts that go at process exit.
struct Holders {
    unsigned long lastId = 0;
    unsigned long store = 0;
    unsigned long bridge = 0;
    unsigned long audio = 0;
    unsigned long settings = 0;
    unsigned long renderer = 0;
    engine::Renderer* installedRenderer = nullptr;
};

Holders& holders() {
    static Holders held;
    return held;
}

}  // namespace

// The number is raised before use, so the first handle gets 1 and 0 stays free for "none". If
// handle 1 brings store and audio and handle 2 brings audio, the record reads store 1, audio 2;
// ending handle 1 then takes out just the store.
InstalledHost::InstalledHost(const HostServices& services) : id_(++holders().lastId) {
    Holders& held = holders();
    if (services.store) {
        store_ = services.store;
        held.store = id_;
        HostStore::install(store_);
    }
    if (services.bridge) {
        bridge_ = services.bridge;
        held.bridge = id_;
        HostBridgeBackend::install(bridge_);
    }
    if (services.audio) {
        audio_ = services.audio;
        held.audio = id_;
        engine::Audio::shared().setBackend(audio_);
    }
    if (!services.settingsFile.empty()) {
        settingsBackend_ = services.settingsBackend;
        // A settings file given without a keeper records no holder, so no handle resets the
        // settings on its account.
        held.settings = settingsBackend_ ? id_ : 0;
        engine::SettingsStore::shared().setBackend(settingsBackend_, services.settingsFile, kSettingsHeader);
    }
    if (!services.assetRoot.empty()) engine::AssetPaths::shared().setRoot(services.assetRoot);
    if (services.renderer) {
        renderer_ = services.renderer;
        held.renderer = id_;
        held.installedRenderer = renderer_;
        engine::Director::shared().setRenderer(renderer_);
    }
}

// The source is left with number 0, so its destructor takes nothing out and the services have one
// handle to answer for them.
InstalledHost::InstalledHost(InstalledHost&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      store_(std::exchange(other.store_, nullptr)),
      bridge_(std::exchange(other.bridge_, nullptr)),
      audio_(std::exchange(other.audio_, nullptr)),
      settingsBackend_(std::exchange(other.settingsBackend_, nullptr)),
      renderer_(std::exchange(other.renderer_, nullptr)) {}

InstalledHost& InstalledHost::operator=(InstalledHost&& other) noexcept {
    // Without this test a self-move would uninstall the handle's own services.
    if (this == &other) return *this;
    // The old services go first, because uninstall needs the number and pointers that the next
    // lines overwrite.
    uninstall();
    id_ = std::exchange(other.id_, 0);
    store_ = std::exchange(other.store_, nullptr);
    bridge_ = std::exchange(other.bridge_, nullptr);
    audio_ = std::exchange(other.audio_, nullptr);
    settingsBackend_ = std::exchange(other.settingsBackend_, nullptr);
    renderer_ = std::exchange(other.renderer_, nullptr);
    return *this;
}

void InstalledHost::uninstall() {
    if (id_ == 0) return;
    Holders& held = holders();
    // Each service goes only while this installation's is the one in place: a later one
    // replaced it otherwise, and a reset took it out already.
    if (held.store == id_ && HostStore::installed() == store_) HostStore::install(nullptr);
    // Both tests are needed: the number tells apart two installations of the same object, and the
    // pointer notices a service replaced without a new handle.
    if (held.bridge == id_ && HostBridgeBackend::installed() == bridge_) HostBridgeBackend::install(nullptr);
    engine::Audio& audio = engine::Audio::shared();
    if (held.audio == id_ && audio.backend() == audio_) audio.setBackend(nullptr);
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    if (held.settings == id_ && settings.hostBackend() == settingsBackend_) {
        // What the game wrote last is handed to the keeper while it is still there.
        settings.flush();
        settings.reset();
    }
    if (held.renderer == id_ && held.installedRenderer == renderer_) {
        held.installedRenderer = nullptr;
        // Handles may end at process exit, so the director is asked whether it is alive before it
        // is used. A renderer set on it by other means is left alone.
        if (engine::Director::isAlive() && engine::Director::shared().renderer() == renderer_) {
            engine::Director::shared().setRenderer(nullptr);
        }
    }
    // Slots are cleared even where the service had been replaced, so none keeps the number of an
    // ended handle.
    for (unsigned long* holder : {&held.store, &held.bridge, &held.audio, &held.settings, &held.renderer}) {
        if (*holder == id_) *holder = 0;
    }
    // With number 0 a second call, such as the destructor's after an explicit uninstall, returns
    // at once.
    id_ = 0;
}

engine::Renderer* InstalledHost::renderer() { return holders().installedRenderer; }

void InstalledHost::forgetAll() {
    Holders& held = holders();
    // The counter survives the reset so that numbers are not reused: after handles 1 and 2 the
    // next is 3, and the old two match no slot.
    held = Holders{held.lastId};
}

}  // namespace hexstars
