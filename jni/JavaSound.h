#pragma once

#include <string>
#include <utility>

#include "engine/audio/AudioBackend.h"

namespace hexstars {

// Sound effects played by the Android host: each play calls the static method
// playEffect(String) of the host's sound class with the effect's asset path. The host loads a
// file at its first play and plays it asynchronously. Without the class or the method the
// effect is silent (the engine's JNI lookup logs why).
class JavaSound : public engine::AudioBackend {
public:
    // `classPath`: slash-separated name of the host's sound class.
    explicit JavaSound(std::string classPath) : classPath_(std::move(classPath)) {}

    void playEffect(const std::string& path) override;

private:
    std::string classPath_;
};

}  // namespace hexstars
