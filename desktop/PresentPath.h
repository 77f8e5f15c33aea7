#pragma once

namespace hexstars::desktop {

// How a window shows its frames. Surface: the GL draws offscreen and the damaged rectangles are
// read back into the window's surface; Swap: the GL draws into the window and swaps (with the
// damage where the driver takes it); Best: the surface when the GL is a software rasteriser
// whose swap sends the whole picture, else the swap.
enum class PresentPath { Best, Surface, Swap };

}  // namespace hexstars::desktop
