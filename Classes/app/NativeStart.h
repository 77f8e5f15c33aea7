#pragma once

#include <optional>

#include "Classes/app/InstalledHost.h"
#include "Classes/host/HostServices.h"

namespace hexstars {

class GameApp;

// Installs each service `services` carries (store, bridge, audio, settings file and its keeper,
// asset root, renderer) and leaves the others as they were. The services stay the host's: the
// game uses them while the returned handle is kept, which the host lets go before them.
[[nodiscard]] InstalledHost installHost(const HostServices& services);

// The renderer's native initialisation, shared by every host, after the host's services are
// installed:
// first call: sets the view's frame size (pixels), seeds the shared random source (with
// `seed`, or from the clock when none is given), makes the one GameApp and runs it;
// later calls (the GL surface was re-created): reloads the GL resources, posts
// "event_come_to_foreground" once and restores the GL defaults; the seed is ignored and
// neither the app nor the scene changes.
void nativeStart(int width, int height, std::optional<long> seed = std::nullopt);

// The GameApp made by the first native start; none before.
GameApp* startedApp();

// Ends the game and gives the engine back as it was before the first start: the running
// scene ends, the GameApp and its scene manager are destroyed, every installed service is
// taken out (the host may then destroy them; the handles it keeps take out nothing more) and
// the engine's singletons are reset. The next nativeStart launches anew. The Android host
// never calls it (the app lives for the process); the desktop player does at its end, tests
// between cases.
void nativeShutdown();

}  // namespace hexstars
