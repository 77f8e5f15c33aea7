#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// How the design area is fitted into the window.
enum class FitPolicy {
    Stretch = 0,  // stretched to fill, aspect not kept
    Crop = 1,  // uniform scale filling the window, parts cut off
    Letterbox = 2,   // uniform scale, whole design area visible, letterbox borders
};

// The window (frame, pixels) and the design area (points) fitted into it.
class View {
public:
    // Window size in pixels.
    void setPixelSize(float width, float height);
    Size pixelSize() const { return frame_; }
    // Design size in points and the fitting policy.
    void setDesignResolution(float width, float height, FitPolicy policy);
    Size designSize() const { return design_; }
    FitPolicy policy() const { return policy_; }

    // The area the design is drawn into, in window pixels (origin bottom left, as GL wants).
    Rect viewport() const { return viewport_; }
    // Pixels per design point along x / y (equal except under Stretch).
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The part of the design area on screen (all of it under Letterbox), in design points.
    Size visibleSize() const;
    Point visibleOrigin() const;
    // A window pixel (origin top left, y down) in design points (origin bottom left, y up).
    // Points in the borders lie outside 0..design size.
    Point toDesign(Point pixel) const;
    // Bumped by every change of size, design or policy (a drawn frame is then out of date).
    unsigned version() const { return version_; }

private:
    void update();

    Size frame_{0, 0};
    Size design_{0, 0};
    FitPolicy policy_ = FitPolicy::Letterbox;
    Rect viewport_{{0, 0}, {0, 0}};
    float scaleX_ = 1;
    float scaleY_ = 1;
    unsigned version_ = 0;
};

}  // namespace engine
