#pragma once

#include <optional>

#include "Classes/game/BoardRules.h"

// The hint: which group a player would best pop now. A plain rule over the colour map, beside
// the board's other rules.
namespace hexstars::board {

// The group worth the most points now, and the cell it is known by: its lowest cell (the
// leftmost of its lowest row). Ties go to the group whose lowest cell lies lowest, then
// leftmost. Groups of one star cannot be popped and are never hinted.
struct Hint {
    Cell anchor;
    Group group;
};
std::optional<Hint> bestGroup(const ColourMap& map);

}  // namespace hexstars::board
