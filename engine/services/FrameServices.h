#pragma once

#include "engine/services/HoverRouter.h"
#include "engine/services/KeyRouter.h"
#include "engine/services/Scheduler.h"
#include "engine/services/TouchRouter.h"
#include "engine/services/View.h"

namespace engine {

// What every node reaches while the frames run, below the scene graph: the scheduler with its
// action runner, the touch, key and hover routers, and the view (design size, window pixels). The
// director steps and clears them; nodes, layers and menus register with them.
class FrameServices {
public:
    static FrameServices& shared();
    // False once the services are destroyed at process exit (nodes dying later skip them).
    static bool isAlive();

    ~FrameServices();

    Scheduler& scheduler() { return scheduler_; }
    ActionRunner& actionRunner() { return scheduler_.actionRunner(); }
    TouchRouter& touchRouter() { return touchRouter_; }
    KeyRouter& keyRouter() { return keyRouter_; }
    HoverRouter& hoverRouter() { return hoverRouter_; }
    View& view() { return view_; }

private:
    FrameServices();

    Scheduler scheduler_;
    TouchRouter touchRouter_;
    KeyRouter keyRouter_;
    HoverRouter hoverRouter_;
    View view_;
};

}  // namespace engine
