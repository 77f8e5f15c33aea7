#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace hexstars::test {

// A PNG file decoded to RGBA, rows top first; empty when the file is no PNG.
struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static PngPicture load(const std::filesystem::path& file);
    bool empty() const { return rgba.empty(); }
    // Pixels in rows [top, bottom) where some channel differs by more than `tolerance`.
    // Pictures of different sizes differ everywhere.
    long differingPixels(const PngPicture& other, int top, int bottom, int tolerance = 8) const;
};

}  // namespace hexstars::test
