#pragma once

#include <string>

namespace engine {
class Label;
}

namespace hexstars {

// The most props a count label shows: two digits fit beside the prop buttons.
inline constexpr int kMostPropsShown = 99;
// The fewest each count shows: the magic stars' count reaches -1 by the game's own rules (a
// star used while the count shows 0), the refreshes' never goes below 0.
inline constexpr int kFewestMagicStarsShown = -1;
inline constexpr int kFewestRefreshesShown = 0;

// A prop count as its label shows it: clamped to [fewest, kMostPropsShown], so a stored count
// out of that range shows the nearest count the game itself can reach (the count itself is
// kept as stored).
std::string propCountText(int count, int fewest);

// Scales `label` down, never up, so that its text is at most `width` points wide: a long
// number stays inside its box.
void fitToWidth(engine::Label& label, float width);

}  // namespace hexstars
