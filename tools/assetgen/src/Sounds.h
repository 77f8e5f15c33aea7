#pragma once

#include <string>

namespace assetgen {

// Synthesises every sound. Files named .wav/.WAV are written straight into `assetRoot`;
// sounds that ship as MP3 are written as WAV into `workDir` (same relative path, ".mp3.wav")
// for the encoder. Spoken praise words are read from `workDir`/voice/good_N.wav.
// Returns false when a file cannot be read or written.
bool makeSounds(const std::string& assetRoot, const std::string& workDir);

}  // namespace assetgen
