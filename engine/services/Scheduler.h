#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ActionRunner.h"

namespace engine {

class RefCounted;

// Per-frame call-backs and interval timers, keyed per target (a node, for the engine's own). One update runs the action
// runner, then the per-frame call-backs, then the interval timers, each group in the order it
// was scheduled. Call-backs scheduled during an update run from the next update. Targets are
// not retained (a node unschedules itself when it goes) but are kept alive during their
// call-back. A nullptr target is allowed for the engine's own call-backs.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    static constexpr int kRepeatEndlessly = -1;

    // A call-back every frame with the frame's dt (seconds). Scheduling an existing key of the
    // target replaces it.
    void everyFrame(RefCounted* target, const std::string& key, Callback callback, bool paused);
    // A timer that fires when the time accumulated since the last firing reaches `interval`
    // seconds (within 1e-6 s; 0 = every frame), then restarts from zero. It first fires after
    // `delay` seconds when delay > 0, and `repeat` more times after the first (-1 = forever).
    // The call-back gets the accumulated time.
    void schedule(RefCounted* target, const std::string& key, Callback callback, double interval,
                  int repeat, double delay, bool paused);
    void cancelTimer(RefCounted* target, const std::string& key);
    void cancelTimers(RefCounted* target);
    bool hasTimer(const RefCounted* target, const std::string& key) const;
    void pauseTarget(RefCounted* target);
    void resumeTarget(RefCounted* target);

    // One frame: actions, per-frame call-backs, timers.
    void update(float dt);
    // Seconds until the first unpaused interval timer fires (0: one fires on the next frame
    // or an action runs; none: neither a timer nor an action is pending). Per-frame call-backs
    // are not counted.
    std::optional<double> secondsToNextEvent() const;
    // Drops every call-back and action (Director::reset).
    void clear();

    ActionRunner& actionRunner() { return actions_; }
    const ActionRunner& actionRunner() const { return actions_; }

private:
    struct Entry {
        RefCounted* target;
        std::string key;
        Callback callback;
        bool perFrame;
        double interval;
        int repeatsLeft;  // firings after the next one; -1 forever
        double delay;
        double accumulated = 0;
        bool delayDone;
        bool paused;
        bool dead = false;
    };

    void add(Entry entry);
    Entry* findLive(const RefCounted* target, const std::string& key);
    const Entry* findLive(const RefCounted* target, const std::string& key) const;
    void run(Entry& entry, float dt);
    void compact();

    ActionRunner actions_;
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    bool updating_ = false;
};

}  // namespace engine
