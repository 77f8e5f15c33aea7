#pragma once

#include <cstdint>

namespace engine {

// A point or vector in design points (origin bottom left, y up) unless stated otherwise.
struct Point {
    float x = 0;
    float y = 0;

    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Point&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    // Edges included, as a tap on the border of a button still hits it.
    bool contains(Point p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
};

// The smallest rectangle holding every one of `count` points (count > 0).
inline Rect boundsOf(const Point* points, int count) {
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minX = points[i].x < minX ? points[i].x : minX;
        maxX = points[i].x > maxX ? points[i].x : maxX;
        minY = points[i].y < minY ? points[i].y : minY;
        maxY = points[i].y > maxY ? points[i].y : maxY;
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

// 8-bit colour; the tint of a node (255, 255, 255 leaves pictures as they are).
struct Rgb8 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    bool operator==(const Rgb8&) const = default;
};

// Float colour record (particle colours). Components as given by the caller.
struct RgbaF {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
    bool operator==(const RgbaF&) const = default;
};

}  // namespace engine
