/*
 * Runs the game for tests by taking the place of its native host. Construction builds the test
 * services and installs them, launch() hands over to the native start, and frames() then advances
 * the game one fixed step at a time. Touches are turned from design points into window pixels and
 * queued at the director, so they wait for a step, while the lifecycle calls go straight to the
 * application. Queries read the director, the recording audio and the log; director and log are
 * shared singletons, not part of the harness object.
 */
#include "tests/support/GameHarness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "Classes/app/GameApp.h"
#include "Classes/app/NativeStart.h"
#include "Classes/game/GameLayer.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/platform/Application.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#ifndef HEXSTARS_ASSET_ROOT
#error "HEXSTARS_ASSET_ROOT must name the project's assets folder"
#endif

namespace hexstars::test {

namespace {

engine::Director& director() { return engine::Director::shared(); }

std::string makeTempDir() {
    // mkdtemp overwrites the six X's in this very string, so it needs a writable buffer, and on
    // success the string is the new folder's name.
    std::string pattern = (std::filesystem::temp_directory_path() / "hexstars-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path().string();
    return pattern;
}

engine::Node* firstChild(engine::Node* scene) {
    if (!scene || scene->children().empty()) return nullptr;
    return scene->children().front();
}

}  // namespace

// The services carry raw pointers to renderer, audio, store and bridge, so the ones made here are
// held in members, which outlast this constructor's local services object.
GameHarness::GameHarness(HarnessOptions options) : options_(std::move(options)) {
    // Shutting down comes before clearing the log, so lines written while an earlier game stops do
    // not count as lines of this harness.
    nativeShutdown();
    engine::LogBuffer::shared().clear();
    // The variable's presence is what counts: set to an empty value it still turns the echo on.
    engine::LogBuffer::shared().setEcho(std::getenv("HEXSTARS_TEST_LOG") != nullptr);

    HostServices services;
    if (options_.renderer) {
        services.renderer = options_.renderer;
    } else {
        renderer_ = std::make_unique<engine::NullRenderer>();
        services.renderer = renderer_.get();
    }

    audio_ = std::make_unique<engine::RecordingAudio>();
    services.audio = audio_.get();

    host_ = std::make_unique<MemoryHostStore>();
    if (!options_.freshInstall) {
        host_->putBool("isFirst", false);
        host_->putBool("haveMap", false);
        host_->putInt("maxScore", 0);
    }
    services.store = host_.get();

    bridge_ = std::make_unique<MemoryBridge>();
    bridge_->setMusicOn(options_.musicOn);
    services.bridge = bridge_.get();

    settingsDir_ = makeTempDir();
    settingsPath_ = settingsDir_ + "/settings.txt";
    services.settingsFile = settingsPath_;
    services.assetRoot = options_.assetRoot.empty() ? HEXSTARS_ASSET_ROOT : options_.assetRoot;
    installed_ = installHost(services);
    engine::AssetPaths::shared().setRoots({});
}

GameHarness::~GameHarness() {
    // Members are destroyed after this body, so the services and the settings folder still exist
    // while the game shuts down.
    nativeShutdown();
    std::error_code ignored;
    // With the error code a failed removal is reported instead of thrown; an exception leaving a
    // destructor would end the test program.
    std::filesystem::remove_all(settingsDir_, ignored);
}

void GameHarness::launch() {
    nativeStart(options_.frameWidth, options_.frameHeight, options_.seed);
    launched_ = true;
}

// The running state is checked before each step, so a step that stops the animation ends the loop
// early and framesStepped_ grows by less than n.
void GameHarness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Like the hosts: no frames while the animation is stopped.
        if (!director().framesRunning()) return;
        director().step(kFrame);
        ++framesStepped_;
    }
}

// Rounding matters because kFrame as a float lies slightly above 1/60: 0.5 s gives about
// 29.999998, which truncation would turn into 29 frames instead of 30. Times under half a frame
// step nothing.
void GameHarness::advance(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

// The viewport's origin adds the letterbox border and is measured from the bottom, so y is flipped
// at the end. With a viewport starting at y 100, scale 2 and a window 1000 pixels high, design y
// 50 lies 200 from the bottom and gives pixel y 800.
engine::Point GameHarness::toPixels(engine::Point designPoint) const {
    const engine::View& view = director().view();
    const engine::Rect viewport = view.viewport();
    const float fromLeft = viewport.origin.x + designPoint.x * view.scaleX();
    const float fromBottom = viewport.origin.y + designPoint.y * view.scaleY();
    return {fromLeft, view.pixelSize().height - fromBottom};
}

void GameHarness::tap(float x, float y) {
    down(x, y);
    up(x, y);
    frames(1);
}

void GameHarness::down(float x, float y, int id) {
    const engine::Point p = toPixels({x, y});
    director().queueTouchDown(id, p.x, p.y);
}

void GameHarness::move(float x, float y, int id) {
    const engine::Point p = toPixels({x, y});
    director().queueTouchMove(id, p.x, p.y);
}

void GameHarness::up(float x, float y, int id) {
    const engine::Point p = toPixels({x, y});
    director().queueTouchUp(id, p.x, p.y);
}

void GameHarness::cancel(int id) { director().queueTouchCancel(id); }

void GameHarness::back() {
    director().queueBackKey();
    frames(1);
}

void GameHarness::background() {
    if (engine::Application* app = engine::Application::shared()) app->onBackground();
}

void GameHarness::foreground() {
    if (engine::Application* app = engine::Application::shared()) app->onForeground();
}

// Unlike launch(), this passes no seed.
void GameHarness::secondSurface() { nativeStart(options_.frameWidth, options_.frameHeight); }

engine::Scene* GameHarness::runningScene() const { return director().runningScene(); }

bool GameHarness::isTransitioning() const { return director().isInTransition(); }

engine::Node* GameHarness::runningLayerNode() const {
    engine::Scene* scene = runningScene();
    // A transition is itself a scene, so it is ruled out first; otherwise its first child could
    // pass for the running layer.
    if (!scene || dynamic_cast<engine::Transition*>(scene)) return nullptr;
    return firstChild(scene);
}

engine::Node* GameHarness::incomingLayerNode() const {
    auto* transition = dynamic_cast<engine::Transition*>(runningScene());
    return transition ? firstChild(transition->incoming()) : nullptr;
}

GameLayer* GameHarness::goToGame(int level, bool newBoard) {
    SceneManager* manager = sceneManager();
    if (!manager) return nullptr;
    manager->goToGameScene(level, newBoard);
    frames(1);
    // The cast in layer() also gives null when the scene running after that frame is not a game
    // scene.
    return layer<GameLayer>();
}

engine::SettingsStore& GameHarness::settings() { return engine::SettingsStore::shared(); }

SceneManager* GameHarness::sceneManager() const {
    GameApp* app = startedApp();
    return app ? app->sceneManager() : nullptr;
}

std::vector<std::string> GameHarness::sounds() const { return audio_->played(); }

std::vector<std::string> GameHarness::takeSounds() { return audio_->takeNew(); }

std::vector<std::string> GameHarness::logLines() const { return engine::LogBuffer::shared().lines(); }

bool GameHarness::logContains(const std::string& text) const {
    for (const std::string& line : logLines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

int GameHarness::logCount(const std::string& line) const {
    return static_cast<int>(engine::LogBuffer::shared().countOf(line));
}

double GameHarness::elapsed() const { return director().elapsedTime(); }

// Visits a node before its children and the children front to back; this order is what makes
// "first" in findSprite and findLabel well defined. The root itself is visited too.
void GameHarness::collect(engine::Node* root, const std::function<void(engine::Node*)>& visit) {
    if (!root) return;
    visit(root);
    for (engine::Node* child : root->children()) collect(child, visit);
}

engine::Sprite* GameHarness::findSprite(engine::Node* root, const std::string& texturePath) {
    for (engine::Sprite* sprite : findAll<engine::Sprite>(root)) {
        // Sprites without a texture are passed over, as they have no path to compare.
        if (sprite->texture() && sprite->texture()->path() == texturePath) return sprite;
    }
    return nullptr;
}

engine::Label* GameHarness::findLabel(engine::Node* root, const std::string& text) {
    for (engine::Label* label : findAll<engine::Label>(root)) {
        if (label->text() == text) return label;
    }
    return nullptr;
}

}  // namespace hexstars::test
