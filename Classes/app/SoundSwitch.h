#pragma once

namespace engine {
class Scene;
}

namespace hexstars {

// Sets the game's sound switch (HAVESOUND) from outside the game, as a host's own switch does,
// and shows it at once on the loudspeaker of the running screen (main menu or game), so the
// host's switch and the loudspeaker are one setting.
void switchSound(engine::Scene* running, bool on);

}  // namespace hexstars
