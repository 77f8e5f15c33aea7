/*
 * Forwards every sound request to one backend, shared by the whole program.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudio.h"

namespace engine {

Audio& Audio::shared() {
    static Audio audio;
    return audio;
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }

AudioBackend& Audio::backend() {
    // Created on first use, so playing works before a host sets a backend; getBackend() may still
    // return null until then.
    if (!backend_) backend_ = std::make_unique<SilentAudio>();
    return *backend_;
}

void Audio::playEffect(const std::string& path) { backend().playEffect(path); }

void Audio::preload(const std::string& path) { backend().preload(path); }

void Audio::stopAll() { backend().stopAll(); }

}  // namespace engine
