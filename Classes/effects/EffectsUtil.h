#pragma once

namespace engine {
class Action;
}

namespace hexstars {

// Numbered full-screen grid effects (0-21), built as actions to run on a node.
class EffectsUtil {
public:
    // Effect `number` lasting `duration` seconds per part (the flips, the shuffle and the tile
    // fades run it, pause, then run it reversed). Auto-released; none outside 0-21. Switches
    // the director's depth test off first; the page turn (21) switches it on.
    static engine::Action* createEffect(int number, float duration);
};

}  // namespace hexstars
