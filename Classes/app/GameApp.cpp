/*
 * Starts the game on the engine and carries it through the lifecycle events. Launch sets the
 * globals, attaches and fits the view, prepares the saved values and search paths, and then gives
 * the director the loading scene built by the scene manager. Going to the background saves a
 * running game before the frames stop.
 */
#include "Classes/app/GameApp.h"

#include "Classes/game/GameLayer.h"
#include "Classes/host/Globals.h"
#include "Classes/host/JNIUtil.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetPaths.h"
#include "engine/scene/Scene.h"

namespace hexstars {

GameApp::GameApp() = default;
GameApp::~GameApp() = default;

bool GameApp::onLaunch() {
    HAVESOUND = true;
    CONTINUESCORE = 0;

    engine::Director* director = &engine::Director::shared();
    director->attachView();

    writeFirstRunValues();

    director->view().setDesignResolution(DESIGNSIZE.width, DESIGNSIZE.height,
                                             engine::FitPolicy::Letterbox);
    engine::AssetPaths::shared().setRoots({"", "", "", "pic", "sound", "fonts"});
    director->setFrameInterval(1.0 / 60);

    sceneManager_ = std::make_unique<SceneManager>();
    sceneManager_->createLoadScene();
    // createLoadScene empties its slot when the layer cannot be made, so the slot is tested before
    // the director starts.
    if (!sceneManager_->loadScene) {
        engine::warn("launch: the loading scene could not be made; nothing to run");
        return true;
    }
    director->start(sceneManager_->loadScene);
    return true;
}

void GameApp::writeFirstRunValues() {
    // The flag is saved last, so a first launch cut short before that point writes the starting
    // values again next time.
    if (!JNIUtil::getBool("isFirst", true, JNICLASSPATH)) return;
    JNIUtil::saveBool("haveMap", false, JNICLASSPATH);
    JNIUtil::saveInt("maxScore", 0, JNICLASSPATH);
    JNIUtil::saveBool("isFirst", false, JNICLASSPATH);
}

void GameApp::onBackground() {
    // The host may end the process while it is in the background; what was earned is kept.
    saveGameInProgress();
    engine::Director::shared().pauseFrames();
}

void GameApp::saveGameInProgress() {
    engine::Scene* running = engine::Director::shared().runningScene();
    if (!running) return;
    // SceneManager::createGameScene adds the game layer straight to its scene, so the direct
    // children are enough to search.
    for (engine::Node* child : running->children()) {
        if (auto* game = dynamic_cast<GameLayer*>(child)) game->saveGame();
    }
}

void GameApp::onForeground() { engine::Director::shared().resumeFrames(); }

}  // namespace hexstars
