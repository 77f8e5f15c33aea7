#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Mono sound samples from -1 to 1 at `rate` samples per second.
struct Sound {
    int rate = 44100;
    std::vector<double> samples;
};

// Writes 16-bit PCM mono WAV; returns false (and says why) when the file cannot be written.
bool writeWav(const std::string& path, const Sound& sound);
// Reads a 16-bit PCM WAV (the first channel when there are several); false when unreadable.
bool readWav(const std::string& path, Sound& sound);

}  // namespace assetgen
