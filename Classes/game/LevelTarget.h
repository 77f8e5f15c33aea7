#pragma once

#include <string>

namespace hexstars {

// Target score of level index `mapNumber` (from 0), compared with the running score of the
// whole game. An index below 0 gives the target of index 0; huge indices saturate at INT_MAX.
int levelTarget(int mapNumber);

// The level number shown for level index `mapNumber`: the index + 1 in decimal, worked out
// wide enough that the largest index a saved game can hold shows without overflow.
std::string levelNumberText(int mapNumber);

}  // namespace hexstars
