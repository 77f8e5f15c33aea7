#include "desktop/ChangedPixels.h"

#include <GLES2/gl2.h>

namespace hexstars::desktop {

void ChangedPixels::frameShown(int width, int height) {
    if (width <= 0 || height <= 0) return;
    now_.resize(static_cast<std::size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, now_.data());
    // A screen shows every pixel opaque: alpha left by the drawing is no change.
    constexpr std::uint32_t kColour = 0x00FFFFFFu;
    if (width != width_ || height != height_) {
        changed_ += static_cast<long long>(now_.size());
    } else {
        for (std::size_t i = 0; i < now_.size(); ++i) changed_ += ((now_[i] ^ last_[i]) & kColour) != 0;
    }
    width_ = width;
    height_ = height;
    last_.swap(now_);
}

}  // namespace hexstars::desktop
