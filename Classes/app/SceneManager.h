#pragma once

namespace engine {
class Scene;
}

namespace hexstars {

// Builds the scene of each screen and switches the director to it. One exists for the
// process; screens reach it through their non-owning `sceneManager` pointer.
// The slots do not own their scenes: the director keeps the running scene alive.
class SceneManager {
public:
    // Game scene for a level index (from 0); newBoard true deals, false restores the save.
    void createGameScene(int mapNumber, bool newBoard);
    // Level intro for a level index; sets its level, manager and flag, then its texts.
    void createBetweenScene(int mapNumber, bool newBoard);
    void createMainScene();
    void createLoadScene();

    // Replaces the running scene with a new game scene at once, no transition.
    void goToGameScene(int mapNumber, bool newBoard);
    // Replaces the running scene with a new level intro: tiles turning off over 0.8 s.
    void goToBetweenScene(int mapNumber, bool newBoard);
    // Replaces the running scene with a new main menu: cross-fade over 0.8 s.
    void goToMainScene();

    engine::Scene* gameScene = nullptr;
    engine::Scene* mainScene = nullptr;
    engine::Scene* betweenScene = nullptr;
    engine::Scene* loadScene = nullptr;
};

}  // namespace hexstars
