#pragma once

#include <string>

namespace engine {

// Plays sound-effect files for Audio; one per host (SDL_mixer, the Android sound pool, the
// silent and recording backends of the tests).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays the effect at `path` (relative to the asset root) once, without waiting.
    virtual void playEffect(const std::string& path) = 0;
    // Loads an effect ahead of its first play (optional).
    virtual void preload(const std::string& path) {}
    virtual void stopAll() {}
};

}  // namespace engine
