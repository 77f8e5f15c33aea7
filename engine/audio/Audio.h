#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The game's sound-effect player, over the backend the host set (silent until one is set).
class Audio {
public:
    static Audio& shared();

    // Plays through `backend` from now on (not owned: the host keeps it until it sets another
    // or none); none: silent, said again in one log line.
    void setBackend(AudioBackend* backend);
    // The backend the host set; none when silent.
    AudioBackend* backend() const { return backend_; }
    // Plays the effect at `path` (relative to the asset root) once.
    void playEffect(const std::string& path);
    void preload(const std::string& path);
    void stopAll();

private:
    // The host's backend, or the silent one.
    AudioBackend& player();

    AudioBackend* backend_ = nullptr;
    std::unique_ptr<AudioBackend> silent_;  // made at the first sound played without a backend
};

}  // namespace engine
