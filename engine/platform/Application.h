#pragma once

#include <string>

namespace engine {

// The game's application object: the host calls its lifecycle handlers. Exactly one exists;
// it registers itself on construction.
class Application {
public:
    enum class Platform { Desktop, Android };

    // The one application, or nullptr before it is made.
    static Application* shared();

    virtual ~Application();

    // Runs once at start-up (through run()); returns false when the game cannot start.
    virtual bool onLaunch() = 0;
    // The host went to the background / came back.
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;

    // Two-letter language code of the device ("en").
    virtual std::string language() const;
    virtual Platform platform() const;

    // Calls the launch handler the first time; later calls return its first result.
    bool run();
    bool hasLaunched() const { return launched_; }

protected:
    Application();

private:
    bool launched_ = false;
    bool launchResult_ = false;
};

}  // namespace engine
