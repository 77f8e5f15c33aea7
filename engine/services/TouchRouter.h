#pragma once

#include <map>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/base/Retained.h"
#include "engine/services/Touch.h"
#include "engine/services/TouchHandler.h"

namespace engine {

// Hands single touches to handlers: lower priority first, then registration order. A handler
// that claims touch-began gets that touch's moved/ended/cancelled events; a swallowing
// claimer hides the touch from the handlers after it. A handler removed during dispatch gets
// nothing more; one added during dispatch takes part from the next event.
class TouchRouter {
public:
    // Registers `delegate` (once; registering again updates priority and swallow).
    // `keepAlive`, when given, is retained while the delegate is being called.
    void addHandler(TouchHandler* delegate, int priority, bool swallows, RefCounted* keepAlive = nullptr);
    void removeHandler(TouchHandler* delegate);
    bool hasHandler(const TouchHandler* delegate) const;
    std::size_t handlerCount() const;

    void touchBegan(Touch& touch);
    void touchMoved(Touch& touch);
    void touchEnded(Touch& touch);
    void touchCancelled(Touch& touch);
    // Sends touch-cancelled to every claimer of every open touch and forgets the touches.
    void cancelAll();
    // Forgets every handler and touch without calling anyone.
    void clear();

private:
    struct Handler {
        TouchHandler* delegate;
        int priority;
        bool swallows;
        RefCounted* keepAlive;
        unsigned order;
        bool removed = false;
    };
    enum class Phase { Moved, Ended, Cancelled };

    void deliver(Touch& touch, Phase phase);
    void applyPendingChanges();
    Handler* find(const TouchHandler* delegate);
    const Handler* find(const TouchHandler* delegate) const;
    void sortHandlers();

    std::vector<Handler> handlers_;
    std::vector<Handler> added_;
    std::map<int, std::vector<TouchHandler*>> claims_;  // touch id -> claimers in order
    std::map<int, Touch> touches_;
    unsigned nextOrder_ = 0;
    int dispatching_ = 0;
};

}  // namespace engine
