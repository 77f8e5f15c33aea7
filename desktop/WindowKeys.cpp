/*
 * Translates one SDL key press into the engine's key code through a single switch, with the shift
 * offset and the repeat filter applied to what the switch finds.
 */
#include "desktop/WindowKeys.h"

#include <SDL_keycode.h>

#include "engine/services/KeyCode.h"

namespace hexstars::desktop {

int engineKeyForWindowKey(int sdlKey, bool repeat, bool shift) {
    int key = 0;
    switch (sdlKey) {
        // The arrows return at once and so skip the repeat filter at the end.
        case SDLK_LEFT: return engine::kKeyLeft;
        case SDLK_RIGHT: return engine::kKeyRight;
        case SDLK_UP: return engine::kKeyUp;
        case SDLK_DOWN: return engine::kKeyDown;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE: key = engine::kKeyCancel; break;
        case SDLK_AC_BACK: key = engine::kKeyBack; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = engine::kKeyEnter; break;
        case SDLK_TAB: key = engine::kKeyTab; break;
        case SDLK_SPACE: key = engine::kKeySpace; break;
        default:
            if ((sdlKey >= SDLK_a && sdlKey <= SDLK_z) || (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)) {
                // SDL's codes for letters and digits are their ASCII values, so 'a' passes as 97,
                // or as kKeyShift + 97 with shift.
                key = shift ? engine::kKeyShift + sdlKey : sdlKey;
            }
            break;
    }
    // A held Enter must not pop twice, nor a held H flicker the hint.
    return repeat ? 0 : key;
}

}  // namespace hexstars::desktop
