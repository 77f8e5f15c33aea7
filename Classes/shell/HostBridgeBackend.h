#pragma once

#include <memory>

namespace hexstars {

// What the host does for the bridge calls when no Java VM is present (the desktop player,
// tests): show more games, show about, exit, and the host's music switch.
class HostBridgeBackend {
public:
    virtual ~HostBridgeBackend() = default;

    virtual void moreGame() = 0;
    virtual void about() = 0;
    virtual void exitGame() = 0;
    virtual bool isMusicOn() = 0;

    // The backend used without the Android host (none until a host installs one: then the
    // actions do nothing and the music switch answers false, as with a missing Java class).
    static HostBridgeBackend* installed();
    static void install(std::unique_ptr<HostBridgeBackend> backend);
};

}  // namespace hexstars
