#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes `width` × `height` RGBA pixels (8 bits per channel, top row first) as a PNG file,
// whole or not at all (a temporary file beside it, synced, then renamed over it). False (and a
// log line) when the size does not match or the file cannot be written.
bool writePngFile(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

// Flips RGBA rows in place (GL reads bottom row first; files store the top row first).
void flipRows(std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine
