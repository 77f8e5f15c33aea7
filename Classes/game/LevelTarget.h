#pragma once

namespace hexstars {

// Target score of level index `mapNumber` (from 0), compared with the running score of the
// whole game. An index below 0 gives the target of index 0; huge indices saturate at INT_MAX.
int levelTarget(int mapNumber);

}  // namespace hexstars
