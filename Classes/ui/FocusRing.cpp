#include "Classes/ui/FocusRing.h"

namespace hexstars {
namespace {

constexpr const char* kFramePicture = "pic/focus.png";
// Room between a button's edge and the frame, design points on each side.
constexpr float kMargin = 8;
// Above the item's own pictures.
constexpr int kFrameZ = 10;

}  // namespace

void FocusRing::move(const std::vector<engine::MenuItem*>& items, int delta) {
    if (items.empty()) {
        hide();
        return;
    }
    const int count = static_cast<int>(items.size());
    const int next = isShown() && index_ < count ? ((index_ + delta) % count + count) % count : 0;
    focus(items, next);
}

void FocusRing::focus(const std::vector<engine::MenuItem*>& items, int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    index_ = index;
    showOn(items[static_cast<std::size_t>(index)]);
}

bool FocusRing::press(const std::vector<engine::MenuItem*>& items) {
    if (!isShown() || index_ >= static_cast<int>(items.size())) {
        move(items, 0);
        return false;
    }
    engine::Retained<engine::MenuItem> item(items[static_cast<std::size_t>(index_)]);
    item->activate();
    return true;
}

void FocusRing::hide() {
    index_ = -1;
    if (frame_) frame_->removeFromParent();
}

void FocusRing::showOn(engine::MenuItem* item) {
    if (!frame_) frame_ = engine::Sprite::create(kFramePicture);
    if (!frame_) return;
    if (frame_->getParent() != item) {
        frame_->removeFromParent();
        item->addChild(frame_.get(), kFrameZ);
    }
    const engine::Size size = item->getContentSize();
    const engine::Size picture = frame_->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        frame_->setScaleX((size.width + 2 * kMargin) / picture.width);
        frame_->setScaleY((size.height + 2 * kMargin) / picture.height);
    }
    frame_->setPosition(size.width / 2, size.height / 2);
}

}  // namespace hexstars
