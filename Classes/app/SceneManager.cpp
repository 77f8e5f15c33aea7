/*
 * Builds a scene around each screen's layer and hands it to the director. Every create operation
 * fills its slot with a new scene, gives the layer a pointer back to this manager and adds it to
 * the scene. The go-to operations call the matching create operation, check the slot, and then
 * replace the running scene, either directly or wrapped in a transition.
 */
#include "Classes/app/SceneManager.h"

#include "Classes/app/TransUtil.h"
#include "Classes/game/GameLayer.h"
#include "Classes/screens/FlowLoadLayer.h"
#include "Classes/screens/LayerBetweenMainAndGame.h"
#include "Classes/screens/MainLayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace hexstars {

namespace {

constexpr float kTransitionSeconds = 0.8f;
// These are numbers for TransUtil::createTransition: 7 is the cross-fade to the menu, 14 the tiles
// turning off before the intro.
constexpr int kTransitionToMain = 7;
constexpr int kTransitionToIntro = 14;

// A screen layer that could not be made empties its slot (logged), so the go-to operations
// keep the running scene.
bool layerMade(engine::Scene*& slot, const engine::Node* layer, const char* what) {
    if (layer) return true;
    engine::warn("%s: the screen could not be made; staying on the current scene", what);
    // The scene was made before its layer and is still empty here; clearing the slot keeps callers
    // from running it.
    slot = nullptr;
    return false;
}

void replaceWithTransition(int number, engine::Scene* scene) {
    engine::Scene* transition = TransUtil::createTransition(number, kTransitionSeconds, scene);
    // If no transition could be made, the director is not called and the running scene stays.
    if (!transition) return;
    engine::Director::shared().replaceScene(transition);
}

}  // namespace

void SceneManager::createGameScene(int mapNumber, bool newBoard) {
    gameScene = engine::Scene::create();
    GameLayer* layer = GameLayer::create(mapNumber, newBoard);
    if (!layerMade(gameScene, layer, "createGameScene")) return;
    // The manager is set before the layer joins the scene, so it is in place by the time the layer
    // can become active.
    layer->sceneManager = this;
    gameScene->addChild(layer, 0);
}

void SceneManager::createBetweenScene(int mapNumber, bool newBoard) {
    betweenScene = engine::Scene::create();
    LayerBetweenMainAndGame* layer = LayerBetweenMainAndGame::create();
    if (!layerMade(betweenScene, layer, "createBetweenScene")) return;
    layer->mapNumber = mapNumber;
    layer->sceneManager = this;
    layer->newBoard = newBoard;
    // The texts are made once the level index, manager and flag are set; moving this call up would
    // run it on a layer without them.
    layer->initString();
    betweenScene->addChild(layer, 0);
}

void SceneManager::createMainScene() {
    mainScene = engine::Scene::create();
    MainLayer* layer = MainLayer::create();
    if (!layerMade(mainScene, layer, "createMainScene")) return;
    layer->sceneManager = this;
    mainScene->addChild(layer, 0);
}

// This scene has no go-to operation: GameApp::onLaunch starts the director with it.
void SceneManager::createLoadScene() {
    loadScene = engine::Scene::create();
    FlowLoadLayer* layer = FlowLoadLayer::create();
    if (!layerMade(loadScene, layer, "createLoadScene")) return;
    layer->sceneManager = this;
    loadScene->addChild(layer, 0);
}

void SceneManager::goToGameScene(int mapNumber, bool newBoard) {
    createGameScene(mapNumber, newBoard);
    if (!gameScene) return;
    engine::Director::shared().replaceScene(gameScene);
}

void SceneManager::goToBetweenScene(int mapNumber, bool newBoard) {
    createBetweenScene(mapNumber, newBoard);
    if (!betweenScene) return;
    replaceWithTransition(kTransitionToIntro, betweenScene);
}

// The menu is built anew on each call, so nothing set on an earlier menu layer carries over.
void SceneManager::goToMainScene() {
    createMainScene();
    if (!mainScene) return;
    replaceWithTransition(kTransitionToMain, mainScene);
}

}  // namespace hexstars
