#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace hexstars::test {

// Share (0-1) of the pixels of two RGBA pictures of the same size (4 bytes a pixel) that differ
// by more than `tolerance` in a colour channel; alpha is left out. 1 for pictures of different
// byte counts or none.
inline double differingPixelShare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                                  int tolerance) {
    if (a.size() != b.size() || a.size() < 4) return 1;
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(int(a[i + c]) - int(b[i + c])) > tolerance) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.size() / 4);
}

}  // namespace hexstars::test
