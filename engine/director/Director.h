#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Retained.h"
#include "engine/director/FrameDescription.h"
#include "engine/director/FrameDrawer.h"
#include "engine/scene/Scene.h"
#include "engine/services/FrameServices.h"

namespace engine {

// Runs the scenes and the frame. One step(dt):
//   1 delivers queued input (touches, back key, queued calls) in arrival order;
//   2 Scheduler::update(dt): actions, per-frame call-backs, interval timers;
//   3 applies a pending scene replacement;
//   4 draws through the renderer (if one is set), handing it the frame's description;
//   5 drains the release pool.
class Director {
public:
    static Director& shared();

    // Makes `scene` the first running scene at once (entering it).
    void start(Scene* scene);
    // Replaces the running scene at step 3 of the current (or next) frame; a Transition
    // animates to its incoming scene. nullptr is refused with a log line.
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return running_.get(); }
    // True while a Transition is the running scene.
    bool isInTransition() const;

    // One frame of dt seconds (tests use 1/60).
    void step(float dt);

    // Background/foreground: the host stops calling step while stopped; time does not jump.
    void resumeFrames();
    void pauseFrames();
    bool framesRunning() const { return animating_; }
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }
    unsigned long frameCount() const { return totalFrames_; }
    // Sum of every dt stepped (seconds).
    double getElapsedTime() const { return elapsedTime_; }

    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTest() const { return depthTest_; }
    // Puts the renderer's GL state back to the engine's defaults.
    void resetGlState();
    // What the next frame is drawn into: the view's viewport and design size, the depth flag.
    FrameDescription frameDescription() const;

    View& getView() { return services_.view(); }
    const View& getView() const { return services_.view(); }
    // The host has attached its view (first native start sets it; a later start finds it).
    bool hasView() const { return viewAttached_; }
    void attachView() { viewAttached_ = true; }
    // The design size (points).
    Size designSize() const { return getView().designSize(); }
    Size visibleSize() const { return getView().visibleSize(); }
    Point visibleOrigin() const { return getView().visibleOrigin(); }

    Scheduler& getScheduler() { return services_.scheduler(); }
    ActionRunner& getActionRunner() { return services_.actionRunner(); }
    TouchRouter& getTouchRouter() { return services_.touchRouter(); }
    KeyRouter& getKeyRouter() { return services_.keyRouter(); }
    // The renderer drawing each frame (not owned; nullptr = no drawing).
    void setRenderer(FrameDrawer* renderer) { renderer_ = renderer; }
    FrameDrawer* getRenderer() const { return renderer_; }

    // Input in window pixels (origin top left, y down), delivered at step 1 of the next frame.
    void queueTouchDown(int id, float x, float y);
    void queueTouchMove(int id, float x, float y);
    void queueTouchUp(int id, float x, float y);
    void queueTouchCancel(int id);
    // Input already in design points (scripts, tests).
    void queueTouchDownAt(int id, Point designPoint);
    void queueTouchMoveAt(int id, Point designPoint);
    void queueTouchUpAt(int id, Point designPoint);
    void queueBackKey();
    // Any host event (background, foreground) run at step 1 in arrival order.
    void queueCall(std::function<void()> call);

    // Ends the running scene and clears queues, scheduler, actions, routers and counters
    // (tests; keeps the view and renderer).
    void reset();

    // False once the director is destroyed at process exit (nodes dying later skip it).
    static bool isAlive();

    ~Director();

private:
    Director();

    enum class InputKind { Down, Move, Up, Cancel, Back, Call };
    struct Input {
        InputKind kind;
        int id = 0;
        Point point;
        std::function<void()> call;
    };

    void deliverInput();
    void deliverBack();
    void deliverTouch(const Input& input);
    void applyPendingScene();

    // Made before the director, so it outlives it at process exit.
    FrameServices& services_;
    FrameDrawer* renderer_ = nullptr;
    Retained<Scene> running_;
    Retained<Scene> next_;
    std::vector<Input> input_;
    std::map<int, Touch> touches_;
    bool animating_ = true;
    double frameInterval_ = 1.0 / 60;
    unsigned long totalFrames_ = 0;
    double elapsedTime_ = 0;
    bool depthTest_ = false;
    bool viewAttached_ = false;
};

}  // namespace engine
