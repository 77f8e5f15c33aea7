#pragma once

#include <string>

namespace engine {
class Label;
}

namespace hexstars {

// The most props a count label shows: two digits fit beside the prop buttons.
inline constexpr int kMostPropsShown = 99;

// A prop count as its label shows it: a stored count below 0 shows 0, one above
// kMostPropsShown shows kMostPropsShown (the count itself is kept as stored).
std::string propCountText(int count);

// Scales `label` down, never up, so that its text is at most `width` points wide: a long
// number stays inside its box.
void fitToWidth(engine::Label& label, float width);

}  // namespace hexstars
