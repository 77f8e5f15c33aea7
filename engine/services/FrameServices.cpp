#include "engine/services/FrameServices.h"

namespace engine {

namespace {
bool servicesAlive = false;
}

FrameServices& FrameServices::shared() {
    static FrameServices services;
    return services;
}

bool FrameServices::isAlive() { return servicesAlive; }

FrameServices::FrameServices() { servicesAlive = true; }

// The scheduler's last entries may release nodes, whose destructors ask isAlive() first.
FrameServices::~FrameServices() { servicesAlive = false; }

}  // namespace engine
