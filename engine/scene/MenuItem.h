#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// A tappable item of a Menu. Its call-back receives the item itself as sender.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    // Runs the call-back (when enabled).
    virtual void activate();
    // The touch went down on the item / left it.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

protected:
    MenuItem() = default;

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
