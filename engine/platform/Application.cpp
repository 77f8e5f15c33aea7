/*
 * Keeps the pointer to the one application object, set and cleared by its constructor and
 * destructor, and launches the game once.
 */
#include "engine/platform/Application.h"

#include "engine/base/Assert.h"

namespace engine {

namespace {
Application* theApplication = nullptr;
}

Application* Application::shared() { return theApplication; }

Application::Application() {
    ENGINE_ASSERT(theApplication == nullptr);
    theApplication = this;
}

Application::~Application() {
    if (theApplication == this) theApplication = nullptr;
}

std::string Application::language() const { return "en"; }

Application::Platform Application::platform() const {
#ifdef __ANDROID__
    return Platform::Android;
#else
    return Platform::Desktop;
#endif
}

bool Application::run() {
    if (launched_) return launchResult_;
    // Set before the handler runs, so a call to run() from inside onLaunch returns false instead
    // of launching again.
    launched_ = true;
    launchResult_ = onLaunch();
    return launchResult_;
}

}  // namespace engine
