/*
 * Forwards each sound call to the host's backend, or to a silent player made on first need.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudio.h"

namespace engine {

Audio& Audio::shared() {
    static Audio audio;
    return audio;
}

void Audio::setBackend(AudioBackend* backend) {
    backend_ = backend;
    // With the old silent player gone, the next call without a backend makes a new one.
    silent_.reset();
}

AudioBackend& Audio::player() {
    if (backend_) return *backend_;
    if (!silent_) silent_ = std::make_unique<SilentAudio>();
    return *silent_;
}

void Audio::playEffect(const std::string& path) { player().playEffect(path); }

void Audio::preload(const std::string& path) { player().preload(path); }

void Audio::stopAll() { player().stopAll(); }

}  // namespace engine
