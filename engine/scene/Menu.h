#pragma once

#include <initializer_list>

#include "engine/base/Retained.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// A layer of menu items, asked for touches before other layers (priority -128, swallowing).
// Like every layer it sits at (0, 0) with the design size, so item positions are screen
// positions while the menu's parent is at the origin.
class Menu : public Layer {
public:
    static constexpr int kTouchPriority = -128;

    static Menu* create();
    static Menu* withItems(std::initializer_list<MenuItem*> items);

    bool init() override;
    void claimTouches() override;

    // Claims a touch on an enabled, visible item and shows it pressed.
    bool onTouchBegan(Touch& touch) override;
    // Shows the item the touch went down on pressed while the touch is over it; other items
    // the touch passes over stay as they are.
    void onTouchMoved(Touch& touch) override;
    // Activates the item when the touch ends over the item it went down on.
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

    // The item under a point in world coordinates, or nullptr.
    MenuItem* itemAt(Point worldPoint) const;

protected:
    Menu() = default;

private:
    bool isShownAlongParents() const;

    // The item the touch in progress went down on: the only one it can activate.
    Retained<MenuItem> pressedItem_;
    bool tracking_ = false;
};

}  // namespace engine
