#pragma once

#include <string>

namespace hexstars::desktop {

// Reads the bound GL framebuffer (`width` × `height` pixels, as drawn) and writes it as a PNG
// file, top row first and opaque as a screen shows it; false (logged by the PNG writer) when
// the file cannot be written.
bool writeFramebufferPng(const std::string& path, int width, int height);

}  // namespace hexstars::desktop
