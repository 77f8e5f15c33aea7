#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The game's sound-effect player, over the backend the host set (silent until one is set).
class Audio {
public:
    static Audio& shared();

    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return backend_.get(); }
    // Plays the effect at `path` (relative to the asset root) once.
    void playEffect(const std::string& path);
    void preload(const std::string& path);
    void stopAll();

private:
    AudioBackend& backend();

    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
