#pragma once

#include <functional>
#include <vector>

#include "engine/base/Retained.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace hexstars {

// One place the focus can rest: the node the frame goes round, what pressing it does, and
// whether it can be focused at all (a disabled or greyed button cannot).
struct FocusTarget {
    engine::Node* node = nullptr;
    std::function<void()> press;
    bool enabled = true;
};

// The keyboard's focus over a list of targets: a frame ("pic/focus.png") drawn around the
// focused one, moving with it and kept inside the visible area. Pressing does what a tap on it
// would. The targets are handed in on every call, so a menu made again (the picker) needs no
// bookkeeping.
class FocusRing {
public:
    // Menu items as targets: pressed by activating them, focusable while enabled.
    static std::vector<FocusTarget> targetsOf(const std::vector<engine::MenuItem*>& items);

    // Shows the frame, on the first focusable target when none is focused yet; once shown,
    // moves it by `delta` focusable targets, wrapping round the list.
    void move(const std::vector<FocusTarget>& targets, int delta);
    void move(const std::vector<engine::MenuItem*>& items, int delta) { move(targetsOf(items), delta); }
    // Puts the focus on target `index` (0-based) and shows it.
    void focus(const std::vector<FocusTarget>& targets, int index);
    void focus(const std::vector<engine::MenuItem*>& items, int index) { focus(targetsOf(items), index); }
    // Presses the focused target; false (and only the frame shown) while hidden.
    bool press(const std::vector<FocusTarget>& targets);
    bool press(const std::vector<engine::MenuItem*>& items) { return press(targetsOf(items)); }
    // Hides the frame (mouse use, or the targets went away); the next move starts afresh.
    void hide();
    bool isShown() const { return index_ >= 0; }
    // The focused target's place in the list, -1 while hidden.
    int index() const { return index_; }
    // The frame while shown (a child of the focused node), else nullptr.
    const engine::Sprite* frame() const { return isShown() ? frame_.get() : nullptr; }

private:
    void showOn(engine::Node* node);

    engine::Retained<engine::Sprite> frame_;
    int index_ = -1;
};

}  // namespace hexstars
