#include "desktop/FramebufferPng.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "engine/render/egl/PngFile.h"

namespace hexstars::desktop {

bool writeFramebufferPng(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    engine::flipRows(rgba, width, height);
    // A screen shows every pixel opaque, whatever alpha the drawing left in the framebuffer.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return engine::writePngFile(path, width, height, rgba);
}

}  // namespace hexstars::desktop
