/*
 * Starts the game and pauses or resumes its animation with the app. Launch resets the shared sound
 * and score globals, attaches the view, fills in first-run store values, sets the resolution and
 * search paths, and only then creates and runs the loading scene.
 */
#include "shell/GameApp.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetPaths.h"
#include "shell/Globals.h"
#include "shell/JNIUtil.h"

namespace hexstars {

GameApp::GameApp() = default;
GameApp::~GameApp() = default;

bool GameApp::applicationDidFinishLaunching() {
    HAVESOUND = true;
    CONTINUESCORE = 0;

    engine::Director* director = engine::Director::getInstance();
    director->attachView();

    writeFirstRunValues();

    director->getView().setDesignResolution(DESIGNSIZE.width, DESIGNSIZE.height,
                                             engine::ResolutionPolicy::ShowAll);
    engine::AssetPaths::shared().setSearchPaths({"", "", "", "pic", "sound", "fonts"});
    director->setAnimationInterval(1.0 / 60);

    // The manager is kept in a member because it must outlive this call.
    sceneManager_ = std::make_unique<SceneManager>();
    sceneManager_->createLoadScene();
    if (!sceneManager_->loadScene) {
        engine::log("launch: the loading scene could not be made; nothing to run");
        return true;
    }
    director->runWithScene(sceneManager_->loadScene);
    return true;
}

void GameApp::writeFirstRunValues() {
    // A missing key counts as a first run through the default of true. isFirst is written last, so
    // a launch cut short before that repeats the set-up next time.
    if (!JNIUtil::getBool("isFirst", true, JNICLASSPATH)) return;
    JNIUtil::saveBool("haveMap", false, JNICLASSPATH);
    JNIUtil::saveInt("maxScore", 0, JNICLASSPATH);
    JNIUtil::saveBool("isFirst", false, JNICLASSPATH);
}

void GameApp::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void GameApp::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }

}  // namespace hexstars
