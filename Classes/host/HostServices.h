#pragma once

#include <string>

#include "Classes/host/HostBridgeBackend.h"
#include "Classes/host/HostStore.h"
#include "engine/audio/AudioBackend.h"
#include "engine/platform/SettingsStore.h"

namespace engine {
class Renderer;
}

namespace hexstars {

// Everything a host provides to the game, handed over through installHost: the game then never
// asks which host it runs on. The services stay the host's; the game uses them for as long as
// the InstalledHost that installHost returned is kept. Each field left empty keeps what was
// installed before, so a host may hand over a part it learns late (the Android host's asset
// folder, a new surface's renderer) on its own.
struct HostServices {
    // The key/value store behind JNIUtil. None installed: reads give false, 0 or no array.
    HostStore* store = nullptr;
    // More games, about, exit and the music switch behind HostBridge. None installed: the
    // actions do nothing and the music switch answers false.
    HostBridgeBackend* bridge = nullptr;
    // Plays the sound effects. None installed: silent, with one log line.
    engine::AudioBackend* audio = nullptr;
    // The file the engine's settings store keeps its values in. Never set: they last only as
    // long as the process.
    std::string settingsFile;
    // The keeper of that file when the host has one of its own (the desktop's, shared between
    // processes); none: the engine's plain keeper.
    engine::SettingsStore::Backend* settingsBackend = nullptr;
    // The folder asset paths are relative to.
    std::string assetRoot;
    // Draws the frames. None installed: frames are stepped but not drawn.
    engine::Renderer* renderer = nullptr;
};

}  // namespace hexstars
