#pragma once

namespace hexstars::test {

// Frames of 1/60 s from launch at which the front-end screens move on, as their timelines
// give them: the loading pause of 0.5 s, the 0.8 s cross-fade, the header's 0.5 s slide and
// 0.5 s pause, and the top button's 0.4 s wait and 0.75 s move.
inline constexpr int kMenuEnters = 30;
inline constexpr int kMenuFadeEnds = kMenuEnters + 48;
inline constexpr int kColumnStarts = kMenuEnters + 60;
inline constexpr int kPanelShows = kColumnStarts + 69;
// Frames after the level intro entered.
inline constexpr int kIntroTransitionEnds = 48;
inline constexpr int kIntroHandsOver = 150;

}  // namespace hexstars::test
