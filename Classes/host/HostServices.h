#pragma once

#include <memory>
#include <string>

#include "Classes/host/HostBridgeBackend.h"
#include "Classes/host/HostStore.h"
#include "engine/audio/AudioBackend.h"

namespace engine {
class Renderer;
}

namespace hexstars {

// Everything a host provides to the game, handed over through installHost or nativeStart: the
// game then never asks which host it runs on. Each field left empty keeps what was installed
// before, so a host may hand over a part it learns late (the Android host's asset folder, a
// new surface's renderer) on its own.
struct HostServices {
    // The key/value store behind JNIUtil. None installed: reads give false, 0 or no array.
    std::unique_ptr<HostStore> store;
    // More games, about, exit and the music switch behind HostBridge. None installed: the
    // actions do nothing and the music switch answers false.
    std::unique_ptr<HostBridgeBackend> bridge;
    // Plays the sound effects. None installed: silent, with one log line.
    std::unique_ptr<engine::AudioBackend> audio;
    // The file the engine's settings store keeps its values in. Never set: they last only as
    // long as the process.
    std::string settingsFile;
    // The folder asset paths are relative to.
    std::string assetRoot;
    // Draws the frames; not owned, it must outlive its use (until nativeShutdown or another
    // renderer is handed over). None installed: frames are stepped but not drawn.
    engine::Renderer* renderer = nullptr;
};

}  // namespace hexstars
