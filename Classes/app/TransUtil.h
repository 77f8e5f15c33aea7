#pragma once

namespace engine {
class Scene;
}

namespace hexstars {

// Turns a transition number (0-40) into one of the engine's scene transitions.
class TransUtil {
public:
    // A transition of `duration` seconds wrapping `scene`, or none for a number outside 0-40.
    // Switches the director's depth test off first; the two page turns (8, 9) switch it on.
    static engine::Scene* createTransition(int number, float duration, engine::Scene* scene);
};

}  // namespace hexstars
