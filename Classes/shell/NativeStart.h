#pragma once

#include <optional>

namespace hexstars {

class GameApp;

// The renderer's native initialisation, shared by the Android entry and the desktop player.
// First call: sets the view's frame size (pixels), seeds the shared random source (with
// `seed`, or from the clock when none is given), makes the one GameApp and runs it.
// Later calls (the GL surface was re-created): reloads the GL resources, posts
// "event_come_to_foreground" once and restores the GL defaults; the seed is ignored and
// neither the app nor the scene changes.
void nativeStart(int width, int height, std::optional<long> seed = std::nullopt);

// The GameApp made by the first native start; none before.
GameApp* startedApp();

// Destroys the GameApp and its scene manager so that the next nativeStart launches anew.
// The hosts never call it (the app lives for the process); tests do between cases.
void nativeShutdown();

}  // namespace hexstars
