#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace hexstars::desktop {

struct SdlLibrary;

// Reads what the X server shows of `window` (RGBA, top row first, opaque): the picture a person
// sees, whichever way the frames were sent. False, with the reason in `problem`, when the window
// is not on X11, libX11 cannot be loaded or the image cannot be read.
bool readX11WindowImage(const SdlLibrary& sdl, SDL_Window* window, std::vector<std::uint8_t>& rgba, int& width,
                        int& height, std::string& problem);

}  // namespace hexstars::desktop
