#pragma once

#include <vector>

#include "engine/base/Retained.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace hexstars {

// The keyboard's focus over a list of menu items: a frame ("pic/focus.png") drawn around the
// focused item, moving with it. Pressing activates the item just as a tap on it would. The
// items are handed in on every call, so a menu made again (the picker) needs no bookkeeping.
class FocusRing {
public:
    // Shows the frame, on the first item when none is focused yet; once shown, moves it by
    // `delta` items, wrapping round the list.
    void move(const std::vector<engine::MenuItem*>& items, int delta);
    // Puts the focus on item `index` (0-based) and shows it.
    void focus(const std::vector<engine::MenuItem*>& items, int index);
    // Activates the focused item; false (and only the frame shown) while hidden.
    bool press(const std::vector<engine::MenuItem*>& items);
    // Hides the frame (mouse use, or the items went away); the next move starts afresh.
    void hide();
    bool isShown() const { return index_ >= 0; }
    // The focused item's place in the list, -1 while hidden.
    int index() const { return index_; }

private:
    void showOn(engine::MenuItem* item);

    engine::Retained<engine::Sprite> frame_;
    int index_ = -1;
};

}  // namespace hexstars
