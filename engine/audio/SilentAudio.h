#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing; logs once that sound is off.
class SilentAudio : public AudioBackend {
public:
    void playEffect(const std::string& path) override;

private:
    bool told_ = false;
};

}  // namespace engine
