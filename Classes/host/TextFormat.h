#pragma once

#include <string>

namespace hexstars {

// A number as the game shows it everywhere: "%d".
std::string decimal(int value);
// `format` with one "%d" filled in, such as an asset name: formatted("pic/s%d.png", 3).
std::string formatted(const char* format, int value);

}  // namespace hexstars
