/*
 * Follows one touch at a time from press to release over the menu's items. onTouchBegan() picks
 * the item and holds it in pressedItem_ with tracking_ set, and moves switch its pressed look. The
 * end or a cancel clears both, and the end may activate the item.
 */
#include "engine/scene/Menu.h"

#include "engine/services/FrameServices.h"
#include "engine/services/Touch.h"

namespace engine {

Menu* Menu::create() { return withItems({}); }

Menu* Menu::withItems(std::initializer_list<MenuItem*> items) {
    auto* menu = new Menu();
    menu->init();
    for (MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    return autoreleased(menu);
}

bool Menu::init() {
    Layer::init();
    acceptTouches(true);
    return true;
}

void Menu::claimTouches() {
    FrameServices::shared().touchRouter().addHandler(this, kTouchPriority, true, this);
}

// A hidden ancestor hides the menu without changing the menu's own flag, so the whole chain is
// checked.
bool Menu::isShownAlongParents() const {
    for (const Node* node = this; node; node = node->parent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemAt(Point worldPoint) const {
    // The point is brought into the menu's own space, in which the children's bounds() are given.
    // Hidden and disabled items are passed over below, so an item beneath one can be hit.
    const Point local = toLocal(worldPoint);
    const std::vector<Node*>& children = this->children();
    // Topmost first: the last drawn item wins where items overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->bounds().contains(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch& touch) {
    if (tracking_ || !isRunning() || !isShownAlongParents()) return false;
    MenuItem* item = itemAt(touch.location());
    if (!item) return false;
    pressedItem_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch& touch) {
    if (!tracking_ || !pressedItem_) return;
    const bool over = itemAt(touch.location()) == pressedItem_.get();
    if (over == pressedItem_->isSelected()) return;
    if (over) {
        pressedItem_->selected();
    } else {
        pressedItem_->unselected();
    }
}

void Menu::onTouchEnded(Touch& touch) {
    if (!tracking_) return;
    // The state is cleared before the item's hooks run, and the local reference keeps the item
    // alive through a call-back that removes it.
    tracking_ = false;
    Retained<MenuItem> item = std::move(pressedItem_);
    if (!item) return;
    item->unselected();
    if (itemAt(touch.location()) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch& touch) {
    tracking_ = false;
    Retained<MenuItem> item = std::move(pressedItem_);
    if (item) item->unselected();
}

}  // namespace engine
