#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Retained.h"
#include "engine/director/FrameDescription.h"
#include "engine/director/FrameDrawer.h"
#include "engine/scene/Scene.h"
#include "engine/services/FrameServices.h"
#include "engine/services/KeyCode.h"

namespace engine {

// Runs the scenes and the frame. One step(dt):
//   1 delivers queued input (touches, keys, hovers, queued calls) in arrival order;
//   2 Scheduler::update(dt): actions, per-frame call-backs, interval timers;
//   3 applies a pending scene replacement;
//   4 draws through the renderer (if one is set), handing it the frame's description, when
//     the picture would differ from the one drawn last;
//   5 drains the release pool.
// The picture differs when a node of the running scene is marked changed (Node's marks climb
// to the scene), another scene runs, the view changed, the renderer is another one, or the
// host called invalidatePicture.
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
    // A frame a host slept through after quietSeconds() promised no change: timers, actions
    // and call-backs step as in step(), but queued input waits for the next step (it came
    // after this frame) and nothing is drawn (the next drawn frame shows what changed).
    void stepUnseen(float dt);

    // Every step draws, changed or not: the reference the skipping is checked against, and
    // hosts whose surface shows a new buffer after every frame.
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    bool drawsEveryFrame() const { return drawEveryFrame_; }
    // The surface still holds the last frame drawn into it when the next one starts (an
    // offscreen target, a back buffer preserved through the swap): a frame then draws only what
    // changed straight into it. Otherwise a kept copy is drawn into and shown.
    void setSurfaceKeepsPicture(bool on) { surfaceKeepsPicture_ = on; }
    // The next step draws whatever changed (the window was exposed, the surface made again).
    void invalidatePicture() { pictureInvalid_ = true; }
    // The last step drew a frame; its picture differed from the one before.
    bool lastStepDrew() const { return lastStepDrew_; }
    bool lastStepChanged() const { return lastStepChanged_; }
    // Frames drawn by step() since the last reset.
    unsigned long framesDrawn() const { return framesDrawn_; }
    // The longest a host may wait after the last step before stepping and drawing again,
    // without input, so that every frame it skips would have looked like the last one: 0 when
    // the picture changed in the last step or since (the view, invalidatePicture), an action
    // runs, input or a scene waits or a timer fires on the next frame; else the time until the next interval timer fires, at most
    // kMaxQuietSeconds. Per-frame call-backs are taken to change the picture only in answer
    // to input, an action or a timer (as the engine's own particles and transitions do).
    double quietSeconds() const;
    static constexpr double kMaxQuietSeconds = 1.0;

    // Background/foreground: the host stops calling step while stopped; time does not jump.
    void resumeFrames();
    void pauseFrames();
    bool framesRunning() const { return animating_; }
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }
    unsigned long frameCount() const { return totalFrames_; }
    // Sum of every dt stepped (seconds).
    double elapsedTime() const { return elapsedTime_; }

    void setDepthTest(bool on) {
        if (on != depthTest_) pictureInvalid_ = true;
        depthTest_ = on;
    }
    bool isDepthTest() const { return depthTest_; }
    // Puts the renderer's GL state back to the engine's defaults.
    void resetGlState();
    // What the next frame is drawn into: the view's viewport and design size, the depth flag.
    FrameDescription frameDescription() const;

    View& view() { return services_.view(); }
    const View& view() const { return services_.view(); }
    // The host has attached its view (first native start sets it; a later start finds it).
    bool hasView() const { return viewAttached_; }
    void attachView() { viewAttached_ = true; }
    // The design size (points).
    Size designSize() const { return view().designSize(); }
    Size visibleSize() const { return view().visibleSize(); }
    Point visibleOrigin() const { return view().visibleOrigin(); }

    Scheduler& scheduler() { return services_.scheduler(); }
    ActionRunner& actionRunner() { return services_.actionRunner(); }
    TouchRouter& touchRouter() { return services_.touchRouter(); }
    KeyRouter& keyRouter() { return services_.keyRouter(); }
    HoverRouter& hoverRouter() { return services_.hoverRouter(); }
    // The renderer drawing each frame (not owned; nullptr = no drawing).
    void setRenderer(FrameDrawer* renderer) {
        renderer_ = renderer;
        pictureInvalid_ = true;
    }
    FrameDrawer* renderer() const { return renderer_; }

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
    // Any key; kKeyBack is the back key.
    void queueKey(KeyCode key);
    // The pointer moved with no touch down, in window pixels / in design points.
    void queueHover(float x, float y);
    void queueHoverAt(Point designPoint);
    // The pointer left the screen.
    void queueHoverEnd();
    // Any host event (background, foreground) run at step 1 in arrival order.
    void queueCall(std::function<void()> call);

    // Ends the running scene and clears queues, scheduler, actions, routers and counters
    // (tests; keeps the view, the renderer and drawEveryFrame).
    void reset();

    // False once the director is destroyed at process exit (nodes dying later skip it).
    static bool isAlive();

    ~Director();

private:
    Director();

    enum class InputKind { Down, Move, Up, Cancel, Back, Key, Hover, HoverEnd, Call };
    struct Input {
        InputKind kind;
        int id = 0;
        Point point;
        std::function<void()> call;
    };

    void deliverInput();
    void deliverBack();
    void deliverKey(KeyCode key);
    void deliverHover(const Point* designPoint);
    // Accepts a handler's keep-alive object that belongs to the screen now taking input: any
    // screen, or while a transition runs only the one coming in.
    std::function<bool(RefCounted*)> inputScreenFilter() const;
    void deliverTouch(const Input& input);
    void applyPendingScene();
    void advance(float dt);
    void drawIfChanged();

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
    bool drawEveryFrame_ = false;
    bool surfaceKeepsPicture_ = false;
    bool pictureInvalid_ = true;
    bool lastStepDrew_ = false;
    bool lastStepChanged_ = false;
    unsigned drawnViewVersion_ = 0;
    unsigned long framesDrawn_ = 0;
};

}  // namespace engine
