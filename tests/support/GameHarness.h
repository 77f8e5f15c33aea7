#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/InstalledHost.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "tests/support/MemoryBridge.h"
#include "tests/support/MemoryHostStore.h"

namespace engine {
class Label;
class NullRenderer;
class RecordingAudio;
class Renderer;
class Scene;
class SettingsStore;
class Sprite;
}

namespace hexstars {
class GameLayer;
class SceneManager;
}

namespace hexstars::test {

struct HarnessOptions {
    // Seed of the shared random source, handed to the native start.
    long seed = 1;
    // True: the host store starts empty. False: it holds what a first launch wrote
    // ("isFirst" false, "haveMap" false, "maxScore" 0).
    bool freshInstall = true;
    // The host's music switch, answered to the main menu.
    bool musicOn = true;
    // Asset folder; empty means the project's assets.
    std::string assetRoot{};
    // Window size in pixels handed to the native start.
    int frameWidth = 480;
    int frameHeight = 800;
    // The renderer every stepped frame is drawn with (not owned; it must outlive the harness).
    // None means the null renderer.
    engine::Renderer* renderer = nullptr;
};

// Boots the game headless for a test: the null renderer (or the one the options name),
// recording audio, an in-memory host store and bridge, a temporary settings file and a fixed
// frame of 1/60 s. Each harness starts from clean engine singletons and leaves them clean; only
// one may exist at a time. Host, bridge and settings may be prepared between construction and
// launch().
class GameHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // First native start: the launch handler runs and the loading scene becomes the running
    // scene. No frame is stepped.
    void launch();

    // Steps n frames of 1/60 s.
    void frames(int n);
    // Steps the whole frames nearest to `seconds`.
    void advance(double seconds);

    // Touch-down and touch-up at a design point queued into one frame, then that frame stepped.
    void tap(float x, float y);
    void tap(engine::Point p) { tap(p.x, p.y); }
    // Queue one touch event at a design point (delivered with the next frame; nothing stepped).
    void down(float x, float y, int id = 0);
    void move(float x, float y, int id = 0);
    void up(float x, float y, int id = 0);
    void cancel(int id = 0);
    // Queues the back key and steps one frame.
    void back();
    // The host's lifecycle calls (nothing stepped).
    void background();
    void foreground();
    // A second native start, as after the GL surface was re-created (nothing stepped).
    void secondSurface();

    // The director's running scene (a transition scene while one runs).
    engine::Scene* runningScene() const;
    bool isTransitioning() const;
    // The only child of the running scene cast to T; none during a transition or on mismatch.
    template <class T>
    T* layer() const { return dynamic_cast<T*>(runningLayerNode()); }
    // The only child of the scene a running transition brings in, cast to T; none otherwise.
    template <class T>
    T* incomingLayer() const { return dynamic_cast<T*>(incomingLayerNode()); }

    // Skips the menus: the scene manager replaces the running scene with a game scene at once;
    // one frame is stepped so it runs. The game layer, or none.
    GameLayer* goToGame(int level, bool newBoard);

    MemoryHostStore& host() { return *host_; }
    MemoryBridge& bridge() { return *bridge_; }
    engine::SettingsStore& settings();
    const std::string& settingsPath() const { return settingsPath_; }
    SceneManager* sceneManager() const;

    // Sound paths played since launch, in order; takeSounds gives those since the last take.
    std::vector<std::string> sounds() const;
    std::vector<std::string> takeSounds();

    // Log lines since the harness was made, oldest first.
    std::vector<std::string> logLines() const;
    // True when some log line contains `text`.
    bool logContains(const std::string& text) const;
    // Lines exactly equal to `line`.
    int logCount(const std::string& line) const;

    // Seconds of frames stepped since launch, and their count.
    double elapsed() const;
    long framesStepped() const { return framesStepped_; }

    // The window pixel of a design point (origin top left, y down), through the view.
    engine::Point toPixels(engine::Point designPoint) const;

    // Scene queries, depth first in drawing order: the first sprite showing `texturePath`, the
    // first label with exactly `text`, every descendant of type T.
    static engine::Sprite* findSprite(engine::Node* root, const std::string& texturePath);
    static engine::Label* findLabel(engine::Node* root, const std::string& text);
    template <class T>
    static std::vector<T*> findAll(engine::Node* root) {
        std::vector<T*> found;
        collect(root, [&found](engine::Node* node) {
            if (T* typed = dynamic_cast<T*>(node)) found.push_back(typed);
        });
        return found;
    }

private:
    engine::Node* runningLayerNode() const;
    engine::Node* incomingLayerNode() const;
    static void collect(engine::Node* root, const std::function<void(engine::Node*)>& visit);

    HarnessOptions options_;
    std::unique_ptr<MemoryHostStore> host_;
    std::unique_ptr<MemoryBridge> bridge_;
    std::unique_ptr<engine::RecordingAudio> audio_;
    std::unique_ptr<engine::NullRenderer> renderer_;
    // After the services it installed, so it goes first.
    InstalledHost installed_;
    std::string settingsDir_;
    std::string settingsPath_;
    std::size_t soundsTaken_ = 0;
    long framesStepped_ = 0;
    bool launched_ = false;
};

}  // namespace hexstars::test
