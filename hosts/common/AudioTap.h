#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace hexstars::hosts {

// Passes every effect on to the backend that plays it and, when asked to, keeps the paths
// played for the state dump (only a script reads them; an unscripted game keeps nothing).
class AudioTap : public engine::AudioBackend {
public:
    AudioTap(std::unique_ptr<engine::AudioBackend> player, bool keepPaths);

    void playEffect(const std::string& path) override;
    void preload(const std::string& path) override;
    void stopAll() override;

    // Paths played since the previous take, in order.
    std::vector<std::string> takePlayed();

private:
    std::unique_ptr<engine::AudioBackend> player_;
    std::vector<std::string> played_;
    bool keepPaths_;
};

}  // namespace hexstars::hosts
