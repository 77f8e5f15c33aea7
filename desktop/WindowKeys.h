#pragma once

namespace hexstars::desktop {

// The engine's key code for an SDL key code (SDL_Keycode): the arrows, Enter (both), Tab,
// Space, letters and digits (with engine::kKeyShift added while `shift` is held); Escape and
// Backspace are the cancel key (the back key unless the screen closes something with it), the AC
// back key is the back key. 0 for a key the game does not use, and for a held key's repeats,
// except the arrows', which walk the cursor.
int engineKeyForWindowKey(int sdlKey, bool repeat, bool shift = false);

}  // namespace hexstars::desktop
