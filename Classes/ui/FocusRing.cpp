#include "Classes/ui/FocusRing.h"

#include <algorithm>

#include "engine/director/Director.h"

namespace hexstars {
namespace {

constexpr const char* kFramePicture = "pic/focus.png";
// Room between a button's edge and the frame, design points on each side.
constexpr float kMargin = 8;
// The least room left between the frame and the visible area's edge, design points.
constexpr float kEdgeInset = 2;
// Above the item's own pictures.
constexpr int kFrameZ = 10;

// The next focusable target from `from` in steps of `step` (±1), wrapping; -1 when none is.
int nextFocusable(const std::vector<FocusTarget>& targets, int from, int step) {
    const int count = static_cast<int>(targets.size());
    for (int tried = 0, at = from; tried < count; ++tried) {
        at = ((at + step) % count + count) % count;
        if (targets[static_cast<std::size_t>(at)].enabled) return at;
    }
    return -1;
}

}  // namespace

std::vector<FocusTarget> FocusRing::targetsOf(const std::vector<engine::MenuItem*>& items) {
    std::vector<FocusTarget> targets;
    targets.reserve(items.size());
    for (engine::MenuItem* item : items) {
        targets.push_back({item,
                           [item] {
                               engine::Retained<engine::MenuItem> held(item);
                               held->activate();
                           },
                           item->isEnabled()});
    }
    return targets;
}

void FocusRing::move(const std::vector<FocusTarget>& targets, int delta) {
    const int count = static_cast<int>(targets.size());
    int next = -1;
    if (!isShown() || index_ >= count) {
        next = nextFocusable(targets, -1, 1);
    } else if (delta == 0) {
        next = targets[static_cast<std::size_t>(index_)].enabled ? index_ : nextFocusable(targets, index_, 1);
    } else {
        next = index_;
        const int step = delta > 0 ? 1 : -1;
        for (int left = delta > 0 ? delta : -delta; left > 0 && next >= 0; --left) next = nextFocusable(targets, next, step);
    }
    if (next < 0) {
        hide();
        return;
    }
    focus(targets, next);
}

void FocusRing::focus(const std::vector<FocusTarget>& targets, int index) {
    if (index < 0 || index >= static_cast<int>(targets.size())) return;
    const FocusTarget& target = targets[static_cast<std::size_t>(index)];
    if (!target.enabled || !target.node) return;
    index_ = index;
    showOn(target.node);
}

bool FocusRing::press(const std::vector<FocusTarget>& targets) {
    if (!isShown() || index_ >= static_cast<int>(targets.size()) || !targets[static_cast<std::size_t>(index_)].enabled) {
        move(targets, 0);
        return false;
    }
    // The press may drop the targets (a menu that closes), so it runs on a copy.
    const std::function<void()> press = targets[static_cast<std::size_t>(index_)].press;
    if (press) press();
    return true;
}

void FocusRing::hide() {
    index_ = -1;
    if (frame_) frame_->removeFromParent();
}

void FocusRing::showOn(engine::Node* node) {
    if (!frame_) frame_ = engine::Sprite::create(kFramePicture);
    if (!frame_) return;
    if (frame_->parent() != node) {
        frame_->removeFromParent();
        node->addChild(frame_.get(), kFrameZ);
    }
    // The frame's corners in design points, pulled in where they would pass the visible area's
    // edge (a button in a corner of the screen keeps its whole frame in view).
    const engine::Size size = node->contentSize();
    engine::Point low = node->toWorld({-kMargin, -kMargin});
    engine::Point high = node->toWorld({size.width + kMargin, size.height + kMargin});
    const engine::Director& director = engine::Director::shared();
    const engine::Point origin = director.visibleOrigin();
    const engine::Size visible = director.visibleSize();
    low.x = std::max(low.x, origin.x + kEdgeInset);
    low.y = std::max(low.y, origin.y + kEdgeInset);
    high.x = std::min(high.x, origin.x + visible.width - kEdgeInset);
    high.y = std::min(high.y, origin.y + visible.height - kEdgeInset);
    const engine::Point localLow = node->toLocal(low);
    const engine::Point localHigh = node->toLocal(high);
    const engine::Size picture = frame_->contentSize();
    if (picture.width > 0 && picture.height > 0) {
        frame_->setScaleX((localHigh.x - localLow.x) / picture.width);
        frame_->setScaleY((localHigh.y - localLow.y) / picture.height);
    }
    frame_->setPosition((localLow.x + localHigh.x) / 2, (localLow.y + localHigh.y) / 2);
}

}  // namespace hexstars
