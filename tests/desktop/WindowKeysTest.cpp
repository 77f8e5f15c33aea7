/*
 * Checks which engine key code a window key press turns into, given the SDL key, whether the press
 * is a held key's repeat and whether shift is down. Each row of one table runs as a test of its
 * own, through a single comparison.
 */
#include "desktop/WindowKeys.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/services/KeyCode.h"

namespace hexstars::desktop {
namespace {

struct KeyCase {
    int sdlKey;
    bool repeat;
    int expected;
    // Last and defaulted, so that rows without shift can leave it out.
    bool shift = false;
};

class WindowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowKeys, MapToTheEnginesKeyCodes) {
    EXPECT_EQ(engineKeyForWindowKey(GetParam().sdlKey, GetParam().repeat, GetParam().shift), GetParam().expected)
        << "SDL key " << GetParam().sdlKey << (GetParam().repeat ? " (repeat)" : "") << (GetParam().shift ? " with shift" : "");
}

// Of the repeats here only the arrow keeps its code; return, h and escape give 0, as F1 and a lone
// shift do. Shift adds to a letter's code, kKeyShift + 'h', but leaves an arrow's as it is.
INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeys,
    ::testing::Values(KeyCase{SDLK_LEFT, false, engine::kKeyLeft}, KeyCase{SDLK_RIGHT, false, engine::kKeyRight},
                      KeyCase{SDLK_UP, false, engine::kKeyUp}, KeyCase{SDLK_DOWN, true, engine::kKeyDown},
                      KeyCase{SDLK_RETURN, false, engine::kKeyEnter}, KeyCase{SDLK_KP_ENTER, false, engine::kKeyEnter},
                      KeyCase{SDLK_RETURN, true, 0}, KeyCase{SDLK_SPACE, false, ' '},
                      KeyCase{SDLK_TAB, false, engine::kKeyTab}, KeyCase{SDLK_m, false, 'm'},
                      KeyCase{SDLK_h, true, 0}, KeyCase{SDLK_3, false, '3'},
                      KeyCase{SDLK_ESCAPE, false, engine::kKeyCancel}, KeyCase{SDLK_BACKSPACE, false, engine::kKeyCancel},
                      KeyCase{SDLK_AC_BACK, false, engine::kKeyBack}, KeyCase{SDLK_s, false, 's'},
                      KeyCase{SDLK_ESCAPE, true, 0}, KeyCase{SDLK_F1, false, 0}, KeyCase{SDLK_LSHIFT, false, 0},
                      KeyCase{SDLK_h, false, engine::kKeyShift + 'h', true}, KeyCase{SDLK_h, true, 0, true},
                      KeyCase{SDLK_LEFT, false, engine::kKeyLeft, true}));

}  // namespace
}  // namespace hexstars::desktop
