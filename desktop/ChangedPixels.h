#pragma once

#include <cstdint>
#include <vector>

namespace hexstars::desktop {

// Measuring runs: counts the pixels of each frame shown that differ from the frame shown
// before it, read back from the GL, so that what drawing costs can be set against what the
// picture really changed.
class ChangedPixels {
public:
    // Reads back the bound framebuffer (`width` × `height` pixels) and adds the pixels that
    // differ from the last frame read; every pixel of the first frame, or of a new size.
    void frameShown(int width, int height);
    // Pixels changed over every frame read so far.
    long long changed() const { return changed_; }

private:
    std::vector<std::uint32_t> last_;
    std::vector<std::uint32_t> now_;
    int width_ = 0;
    int height_ = 0;
    long long changed_ = 0;
};

}  // namespace hexstars::desktop
