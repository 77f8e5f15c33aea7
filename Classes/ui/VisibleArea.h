#pragma once

namespace hexstars {

// Whole design points of a visible extent; at least 1 so an empty view cannot divide by zero.
inline long wholePoints(float extent) {
    const long whole = static_cast<long>(extent);
    return whole > 0 ? whole : 1;
}

}  // namespace hexstars
