/*
 * Drives the game one frame at a time: queued input is delivered, the scheduler advances, a
 * requested scene swap is applied and the picture is drawn if something changed. The queue
 * functions and replaceScene() only record a request, which step() carries out at its fixed place
 * in the frame. A handler or timer can therefore ask for another scene while the running one stays
 * in place until the scheduler is done. A running Transition changes the rules for input and for
 * the swap, so both look at the type of the running scene first.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/director/Transition.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/Notifications.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/ImageCache.h"

namespace engine {

namespace {
// Kept outside the object, so isAlive() can be answered before the director is made and after it
// is destroyed.
bool directorAlive = false;
}

Director& Director::shared() {
    static Director director;
    return director;
}

bool Director::isAlive() { return directorAlive; }

Director::Director() : services_(FrameServices::shared()) {
    // The director's destructor releases whole scenes, which reach these singletons; making
    // them first guarantees they are destroyed after the director at process exit.
    LogBuffer::shared();
    ReleasePool::shared();
    AssetPaths::shared();
    Notifications::shared();
    FontCache::shared();
    ImageCache::shared();
    directorAlive = true;
}

Director::~Director() {
    reset();
    running_.reset();
    next_.reset();
    // Cleared last, so nodes destroyed by the lines above still find the director alive.
    directorAlive = false;
}

bool Director::isInTransition() const { return dynamic_cast<Transition*>(running_.get()) != nullptr; }

void Director::start(Scene* scene) {
    if (!scene) {
        warn("Director: start without a scene; ignored");
        return;
    }
    if (running_) {
        // A second start becomes an ordinary replacement, applied in the next advance().
        replaceScene(scene);
        return;
    }
    running_ = scene;
    pictureInvalid_ = true;
    if (auto* transition = dynamic_cast<Transition*>(scene)) {
        // A first scene has nothing to leave, so the transition starts with no outgoing scene;
        // reset() checks outgoing() for null.
        transition->start(nullptr);
    } else {
        scene->onEnter();
    }
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        warn("Director: replaceScene without a scene; the running scene stays");
        return;
    }
    // Asking twice before the swap keeps only the later scene; the earlier one is released
    // unentered.
    next_ = scene;
}

void Director::step(float dt) {
    deliverInput();
    advance(dt);
    drawIfChanged();
    // Drained after drawing, so objects autoreleased during input, timers or the swap last through
    // the frame that uses them.
    ReleasePool::shared().drain();
}

void Director::stepUnseen(float dt) {
    advance(dt);
    lastStepDrew_ = false;
    ReleasePool::shared().drain();
}

void Director::advance(float dt) {
    ++totalFrames_;
    elapsedTime_ += static_cast<double>(dt);
    services_.scheduler().update(dt);
    // Applied after the scheduler, so a scene requested by an action or timer is running, and
    // drawn, in the same frame.
    applyPendingScene();
}

void Director::drawIfChanged() {
    lastStepChanged_ = pictureInvalid_ || view().version() != drawnViewVersion_ ||
                       (running_ && running_->pictureChanged());
    lastStepDrew_ = renderer_ && (lastStepChanged_ || drawEveryFrame_);
    if (lastStepDrew_) {
        renderer_->drawFrame(running_.get(), frameDescription());
        ++framesDrawn_;
    }
    // Without a renderer nothing is shown; the marks still clear so that quietSeconds holds
    // (setting a renderer draws the next frame).
    pictureInvalid_ = false;
    drawnViewVersion_ = view().version();
    if (running_) running_->clearPictureChanged();
}

double Director::quietSeconds() const {
    if (lastStepChanged_ || pictureInvalid_ || view().version() != drawnViewVersion_ || !input_.empty() || next_) {
        return 0;
    }
    // A timer due in 0.25 s gives 0.25; one due in 5 s gives the cap of 1.0, as does having no
    // timer at all.
    const std::optional<double> next = services_.scheduler().secondsToNextEvent();
    if (!next) return kMaxQuietSeconds;
    return std::min(*next, kMaxQuietSeconds);
}

void Director::resumeFrames() {
    if (animating_) return;
    animating_ = true;
}

void Director::pauseFrames() { animating_ = false; }

void Director::resetGlState() {
    // Called when the surface or its context was made again: what it showed is gone.
    pictureInvalid_ = true;
    if (renderer_) renderer_->applyDefaultState();
}

FrameDescription Director::frameDescription() const {
    return {view().viewport(), view().designSize(), view().pixelSize(), depthTest_, !drawEveryFrame_,
            surfaceKeepsPicture_};
}

// Pixels become design points when queued, so a view change before delivery does not move the
// touch.
void Director::queueTouchDown(int id, float x, float y) { queueTouchDownAt(id, view().toDesign({x, y})); }

void Director::queueTouchMove(int id, float x, float y) { queueTouchMoveAt(id, view().toDesign({x, y})); }

void Director::queueTouchUp(int id, float x, float y) { queueTouchUpAt(id, view().toDesign({x, y})); }

void Director::queueTouchCancel(int id) { input_.push_back({InputKind::Cancel, id, {}, {}}); }

void Director::queueTouchDownAt(int id, Point designPoint) { input_.push_back({InputKind::Down, id, designPoint, {}}); }

void Director::queueTouchMoveAt(int id, Point designPoint) { input_.push_back({InputKind::Move, id, designPoint, {}}); }

void Director::queueTouchUpAt(int id, Point designPoint) { input_.push_back({InputKind::Up, id, designPoint, {}}); }

void Director::queueBackKey() { input_.push_back({InputKind::Back, 0, {}, {}}); }

// The key code travels in the id field, where deliverInput() reads it back.
void Director::queueKey(KeyCode key) { input_.push_back({InputKind::Key, key, {}, {}}); }

void Director::queueHover(float x, float y) { queueHoverAt(view().toDesign({x, y})); }

void Director::queueHoverAt(Point designPoint) { input_.push_back({InputKind::Hover, 0, designPoint, {}}); }

void Director::queueHoverEnd() { input_.push_back({InputKind::HoverEnd, 0, {}, {}}); }

void Director::queueCall(std::function<void()> call) {
    // An empty function is dropped here, because deliverInput() calls what it finds without a
    // check.
    if (call) input_.push_back({InputKind::Call, 0, {}, std::move(call)});
}

void Director::deliverInput() {
    // Handlers may queue more input; that waits for the next frame.
    std::vector<Input> queued;
    queued.swap(input_);
    // Handlers append to input_, not to the vector walked here, so the loop stays valid; even
    // after a reset() from a handler the rest of this batch is still delivered.
    for (const Input& input : queued) {
        switch (input.kind) {
            case InputKind::Back: deliverBack(); break;
            case InputKind::Key: deliverKey(input.id); break;
            case InputKind::Hover: deliverHover(&input.point); break;
            case InputKind::HoverEnd: deliverHover(nullptr); break;
            case InputKind::Call: input.call(); break;
            default: deliverTouch(input); break;
        }
    }
}

std::function<bool(RefCounted*)> Director::inputScreenFilter() const {
    auto* transition = dynamic_cast<Transition*>(running_.get());
    if (!transition) return [](RefCounted*) { return true; };
    Node* incoming = transition->incoming();
    return [incoming](RefCounted* keepAlive) {
        // Climbs from the handler's node to the root and accepts it if the incoming scene is on
        // the way. An object that is not a Node is refused while a transition runs.
        for (auto* node = dynamic_cast<Node*>(keepAlive); node; node = node->parent()) {
            if (node == incoming) return true;
        }
        return false;
    };
}

void Director::deliverBack() {
    // While a transition runs, only the screen coming in answers the back key: the one going
    // out has already been left.
    services_.keyRouter().dispatchBack(inputScreenFilter());
}

void Director::deliverKey(KeyCode key) {
    if (key == kKeyBack) {
        deliverBack();
        return;
    }
    // The exact key goes first; the fallbacks below run only when no handler took it.
    if (services_.keyRouter().dispatchKey(key, inputScreenFilter())) return;
    if (key == kKeyCancel) {
        deliverBack();
        return;
    }
    // A handler for the plain key also answers with shift held, unless one for the shifted key
    // took it above.
    if ((key & kKeyShift) != 0) services_.keyRouter().dispatchKey(key & ~kKeyShift, inputScreenFilter());
}

void Director::deliverHover(const Point* designPoint) {
    // The screens of a transition are on their way in or out: nothing is hovered meanwhile.
    if (isInTransition()) return;
    services_.hoverRouter().dispatch(designPoint, inputScreenFilter());
}

void Director::deliverTouch(const Input& input) {
    // A transition swallows touches: the screens under it are on their way in or out.
    if (isInTransition()) {
        // Forgetting the touch makes its later moves and release find no entry, so a finger held
        // through a transition does nothing on the new screen until it goes down again.
        touches_.erase(input.id);
        return;
    }
    switch (input.kind) {
        case InputKind::Down: {
            Touch& touch = touches_[input.id] = Touch(input.id, input.point);
            services_.touchRouter().touchBegan(touch);
            break;
        }
        case InputKind::Move: {
            auto it = touches_.find(input.id);
            // An id without an entry had its press swallowed or cleared, so the rest of that
            // gesture is ignored.
            if (it == touches_.end()) return;
            it->second.moveTo(input.point);
            services_.touchRouter().touchMoved(it->second);
            break;
        }
        case InputKind::Up: {
            auto it = touches_.find(input.id);
            if (it == touches_.end()) return;
            // Copied and erased before the router runs, so the touch being delivered does not
            // depend on the map while handlers act.
            Touch touch = it->second;
            touches_.erase(it);
            touch.moveTo(input.point);
            services_.touchRouter().touchEnded(touch);
            break;
        }
        case InputKind::Cancel: {
            auto it = touches_.find(input.id);
            if (it == touches_.end()) return;
            Touch touch = it->second;
            touches_.erase(it);
            // A cancel carries no point, so the touch keeps its last known position.
            services_.touchRouter().touchCancelled(touch);
            break;
        }
        default: break;
    }
}

void Director::applyPendingScene() {
    if (!next_) return;
    // Moving out empties next_, so a replaceScene() made while scenes exit or enter below is kept
    // for the next frame.
    Retained<Scene> next = std::move(next_);
    // This second reference keeps the old scene alive after running_ changes, until its onExit()
    // and cleanup() have run.
    Retained<Scene> previous = running_;
    pictureInvalid_ = true;
    auto* endingTransition = dynamic_cast<Transition*>(previous.get());
    auto* startingTransition = dynamic_cast<Transition*>(next.get());

    if (endingTransition && next.get() == endingTransition->incoming() && endingTransition->isFinished()) {
        // The transition is over: its incoming scene is already running.
        running_ = next;
        endingTransition->onExit();
        endingTransition->cleanup();
        return;
    }
    if (endingTransition) {
        // Replaced before it ended: the transition's incoming scene is what is on its way.
        Scene* incoming = endingTransition->incoming();
        endingTransition->endEarly();
        endingTransition->onExit();
        endingTransition->cleanup();
        // From here the incoming scene counts as the old one. If A to B is interrupted by C, the
        // transition is ended first, then B is exited and cleaned up, or handed to C as its
        // outgoing scene when C is a Transition.
        previous = incoming;
        if (next.get() == incoming) {
            running_ = next;
            return;
        }
    }
    if (startingTransition) {
        // Open touches are cancelled before the transition starts, because deliverTouch() would
        // swallow their releases and handlers would wait for an end that never comes.
        services_.touchRouter().cancelAll();
        touches_.clear();
        running_ = next;
        // The old scene is not exited here but handed to the transition; it is null when nothing
        // was running.
        startingTransition->start(previous.get());
        return;
    }
    if (previous) {
        // The check avoids exiting a scene that is not running, which may still need its
        // cleanup().
        if (previous->isRunning()) previous->onExit();
        previous->cleanup();
    }
    // Set before onEnter(), so a scene asking for runningScene() while it enters finds itself.
    running_ = next;
    next->onEnter();
}

void Director::reset() {
    // A transition holds two more scenes, so these are ended before the transition itself is
    // exited below.
    if (auto* transition = dynamic_cast<Transition*>(running_.get())) {
        if (transition->incoming()->isRunning()) transition->incoming()->onExit();
        transition->incoming()->cleanup();
        if (transition->outgoing()) transition->outgoing()->cleanup();
    }
    if (running_) {
        if (running_->isRunning()) running_->onExit();
        running_->cleanup();
    }
    running_.reset();
    // Cleared after the exit calls, so a replacement requested by them is dropped too.
    next_.reset();
    input_.clear();
    touches_.clear();
    // The scheduler and routers are emptied once the scenes have ended, which also removes
    // whatever their exit code added.
    services_.scheduler().clear();
    services_.touchRouter().clear();
    services_.keyRouter().clear();
    services_.hoverRouter().clear();
    totalFrames_ = 0;
    elapsedTime_ = 0;
    animating_ = true;
    depthTest_ = false;
    pictureInvalid_ = true;
    lastStepDrew_ = false;
    lastStepChanged_ = false;
    framesDrawn_ = 0;
    ReleasePool::shared().drain();
}

}  // namespace engine
