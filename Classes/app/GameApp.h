#pragma once

#include <memory>

#include "Classes/app/SceneManager.h"
#include "engine/platform/Application.h"

namespace hexstars {

// The application object the engine calls at launch and on the lifecycle events. Exactly one
// is made, by the first native start; it owns the one scene manager for the process.
class GameApp : public engine::Application {
public:
    GameApp();
    ~GameApp() override;

    // Sets the globals, writes the first-run values, fits the design resolution, sets the
    // search paths and a 1/60 s frame, then runs the loading scene. Returns true.
    bool onLaunch() override;
    // Saves the game in progress (saveGameInProgress), then stops the director's animation;
    // the game stays where it is and goes on when the app comes back.
    void onBackground() override;
    // Starts the director's animation again.
    void onForeground() override;

    // Saves the game on screen as the back key does, without leaving it; nothing on the other
    // screens, after the back key or after a lost level. Hosts call it on every way out.
    void saveGameInProgress();

    // The scene manager made at launch; none before.
    SceneManager* sceneManager() const { return sceneManager_.get(); }

private:
    void writeFirstRunValues();

    std::unique_ptr<SceneManager> sceneManager_;
};

}  // namespace hexstars
