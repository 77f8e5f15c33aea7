#pragma once

#include "engine/audio/AudioBackend.h"

namespace hexstars::web {

// Sound effects through the page's Web Audio context: each file is read from the preloaded
// assets and decoded on its first play. Until the player's first gesture lets the context
// run, effects are skipped (the browser's autoplay rule).
class WebAudio final : public engine::AudioBackend {
public:
    void playEffect(const std::string& path) override;
    void stopAll() override;
};

}  // namespace hexstars::web
