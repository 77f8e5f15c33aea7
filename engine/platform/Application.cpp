#include "engine/platform/Application.h"

#include "engine/base/Assert.h"
#include "engine/director/Director.h"

namespace engine {

namespace {
Application* theApplication = nullptr;
}

Application* Application::getInstance() { return theApplication; }

Application::Application() {
    ENGINE_ASSERT(theApplication == nullptr);
    theApplication = this;
}

Application::~Application() {
    if (theApplication == this) theApplication = nullptr;
}

void Application::setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

std::string Application::getCurrentLanguage() const { return "en"; }

Application::Platform Application::getTargetPlatform() const {
#ifdef __ANDROID__
    return Platform::Android;
#else
    return Platform::Desktop;
#endif
}

bool Application::run() {
    if (launched_) return launchResult_;
    launched_ = true;
    launchResult_ = applicationDidFinishLaunching();
    return launchResult_;
}

}  // namespace engine
