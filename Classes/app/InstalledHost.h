#pragma once

#include "Classes/host/HostServices.h"

namespace hexstars {

// The game's hold on the services one installation handed over, which stay the host's: while
// the handle lives the game uses them, and when it goes (or uninstall() is called) each one
// still in place is taken out, so the game never reaches a service its host has destroyed. A
// host keeps the handle beside the services and lets it go first. Later installations of the
// same kind of service replace them without being undone by this handle's end. The paths
// (settings file, asset root) are copied in and stay.
class InstalledHost {
public:
    // Holds nothing.
    InstalledHost() = default;
    // Installs each service `services` carries and leaves the others as they were.
    explicit InstalledHost(const HostServices& services);
    ~InstalledHost() { uninstall(); }
    InstalledHost(InstalledHost&& other) noexcept;
    InstalledHost& operator=(InstalledHost&& other) noexcept;
    InstalledHost(const InstalledHost&) = delete;
    InstalledHost& operator=(const InstalledHost&) = delete;

    // Takes out each service of this installation that is still in place (the settings
    // flushed first); the handle then holds nothing.
    void uninstall();

    // The renderer installed last and still in place; none before one is or after it is gone.
    static engine::Renderer* renderer();
    // Forgets every installation's hold (the engine and the seam were reset): no handle takes
    // anything out afterwards.
    static void forgetAll();

private:
    unsigned long id_ = 0;
    HostStore* store_ = nullptr;
    HostBridgeBackend* bridge_ = nullptr;
    engine::AudioBackend* audio_ = nullptr;
    engine::SettingsStore::Backend* settingsBackend_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
};

}  // namespace hexstars
