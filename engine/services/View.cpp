/*
 * Derives the scale and a centred viewport from the window and design sizes. Both setters end in
 * update(), and the conversions only read what it stored. The examples below use a 960x800 window
 * and a 480x320 design, whose fits are 2 and 2.5.
 */
#include "engine/services/View.h"

#include <algorithm>

namespace engine {

void View::setPixelSize(float width, float height) {
    frame_ = {width, height};
    update();
}

void View::setDesignResolution(float width, float height, FitPolicy policy) {
    design_ = {width, height};
    policy_ = policy;
    update();
}

void View::update() {
    ++version_;
    // Scale 1 keeps the divisions in toDesign() and visibleSize() defined until both sizes are
    // positive.
    if (design_.width <= 0 || design_.height <= 0 || frame_.width <= 0 || frame_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        viewport_ = {{0, 0}, frame_};
        return;
    }
    const float fitX = frame_.width / design_.width;
    const float fitY = frame_.height / design_.height;
    switch (policy_) {
        case FitPolicy::Stretch:
            scaleX_ = fitX;
            scaleY_ = fitY;
            break;
        case FitPolicy::Crop:
            scaleX_ = scaleY_ = std::max(fitX, fitY);
            break;
        case FitPolicy::Letterbox:
            scaleX_ = scaleY_ = std::min(fitX, fitY);
            break;
    }
    // Letterbox takes 2: 960x640, origin (0, 80). Crop takes 2.5: 1200x800, origin (-120, 0).
    const float width = design_.width * scaleX_;
    const float height = design_.height * scaleY_;
    viewport_ = {{(frame_.width - width) / 2, (frame_.height - height) / 2}, {width, height}};
}

Size View::visibleSize() const {
    if (policy_ != FitPolicy::Crop) return design_;
    // Crop shows 960 / 2.5 = 384 of the 480 points across, so visibleOrigin() gives x = 48.
    return {std::min(design_.width, frame_.width / scaleX_), std::min(design_.height, frame_.height / scaleY_)};
}

Point View::visibleOrigin() const {
    if (policy_ != FitPolicy::Crop) return {0, 0};
    const Size visible = visibleSize();
    return {(design_.width - visible.width) / 2, (design_.height - visible.height) / 2};
}

Point View::toDesign(Point pixel) const {
    const float fromBottom = frame_.height - pixel.y;
    return {(pixel.x - viewport_.origin.x) / scaleX_, (fromBottom - viewport_.origin.y) / scaleY_};
}

}  // namespace engine
