#pragma once

#include <string>

namespace hexstars {

// Plays sound effects by path. Callers check the sound switch (HAVESOUND) first.
class SoundUtil {
public:
    // Plays the effect file at `path` (relative to the asset root) once, not looping; the
    // audio engine loads it on first play.
    static void playEffect(std::string path);
};

}  // namespace hexstars
