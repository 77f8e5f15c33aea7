#pragma once

namespace engine {

class Touch;

// Receives single touches from the TouchRouter.
class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    // Return true to claim the touch: its moved/ended/cancelled events then come here.
    virtual bool onTouchBegan(Touch& touch) = 0;
    virtual void onTouchMoved(Touch& touch) = 0;
    virtual void onTouchEnded(Touch& touch) = 0;
    virtual void onTouchCancelled(Touch& touch) = 0;
};

}  // namespace engine
