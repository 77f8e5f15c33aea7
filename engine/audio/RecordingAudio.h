#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing; keeps the list of effect paths played, in order (tests, state dumps).
class RecordingAudio : public AudioBackend {
public:
    void playEffect(const std::string& path) override { played_.push_back(path); }

    const std::vector<std::string>& played() const { return played_; }
    // Paths played since the previous call.
    std::vector<std::string> takeNew();
    void clear();

private:
    std::vector<std::string> played_;
    std::size_t taken_ = 0;
};

}  // namespace engine
