/*
 * Stacks up to two sprites in one menu item and switches which is visible as the menu reports the
 * touch. The sprites are children, so addChild() retains them and the members merely point at
 * them.
 */
#include "engine/scene/ImageButton.h"

namespace engine {

ImageButton* ImageButton::create(const std::string& normalPath, const std::string& pressedPath, Callback callback) {
    auto* button = autoreleased(new ImageButton());
    button->setCallback(std::move(callback));
    button->normal_ = Sprite::create(normalPath);
    button->normal_->setAnchorPoint({0, 0});
    button->addChild(button->normal_);
    if (!pressedPath.empty()) {
        button->pressed_ = Sprite::create(pressedPath);
        button->pressed_->setAnchorPoint({0, 0});
        button->pressed_->setVisible(false);
        button->addChild(button->pressed_);
    }
    // This size feeds bounds(), which Menu tests touches against.
    button->setContentSize(button->normal_->contentSize());
    return button;
}

void ImageButton::selected() {
    // The base records the selected state, which Menu::onTouchMoved() compares before switching,
    // so it is set even without a pressed picture.
    MenuItem::selected();
    if (!pressed_) return;
    normal_->setVisible(false);
    pressed_->setVisible(true);
}

void ImageButton::unselected() {
    MenuItem::unselected();
    normal_->setVisible(true);
    if (pressed_) pressed_->setVisible(false);
}

}  // namespace engine
