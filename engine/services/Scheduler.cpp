/*
 * Keeps per-frame call-backs and timers in entries_ and steps them in update(). While update()
 * walks that list, updating_ is set: new entries wait in added_ and cancelled ones are only marked
 * dead, so the list neither grows nor shifts under the loop. After the walk, added_ is appended
 * and compact() erases the dead. Look-ups, cancelling and pausing therefore go through both lists.
 */
#include "engine/services/Scheduler.h"

#include <algorithm>

#include "engine/base/Retained.h"
#include "engine/services/Steppable.h"

namespace engine {

void Scheduler::everyFrame(RefCounted* target, const std::string& key, Callback callback, bool paused) {
    add({target, key, std::move(callback), true, 0, kRepeatEndlessly, 0, 0, true, paused});
}

void Scheduler::schedule(RefCounted* target, const std::string& key, Callback callback, double interval, int repeat,
                         double delay, bool paused) {
    // Without a delay the first firing already waits for interval; with one, delay replaces
    // interval for the first wait only. An interval of 1 and a delay of 3 fire at about 3, 4 and 5
    // seconds.
    const bool delayDone = delay <= 0;
    add({target, key, std::move(callback), false, std::max(0.0, interval), repeat < 0 ? kRepeatEndlessly : repeat,
         std::max(0.0, delay), 0, delayDone, paused});
}

void Scheduler::add(Entry entry) {
    // Cancelling first keeps at most one live entry per target and key, which lets findLive() stop
    // at its first match.
    cancelTimer(entry.target, entry.key);
    if (updating_) {
        added_.push_back(std::move(entry));
    } else {
        entries_.push_back(std::move(entry));
    }
}

Scheduler::Entry* Scheduler::findLive(const RefCounted* target, const std::string& key) {
    for (std::vector<Entry>* list : {&entries_, &added_}) {
        for (Entry& entry : *list) {
            if (!entry.dead && entry.target == target && entry.key == key) return &entry;
        }
    }
    return nullptr;
}

const Scheduler::Entry* Scheduler::findLive(const RefCounted* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->findLive(target, key);
}

void Scheduler::cancelTimer(RefCounted* target, const std::string& key) {
    if (Entry* entry = findLive(target, key)) entry->dead = true;
    compact();
}

void Scheduler::cancelTimers(RefCounted* target) {
    for (std::vector<Entry>* list : {&entries_, &added_}) {
        for (Entry& entry : *list) {
            if (entry.target == target) entry.dead = true;
        }
    }
    compact();
}

bool Scheduler::hasTimer(const RefCounted* target, const std::string& key) const {
    return findLive(target, key) != nullptr;
}

void Scheduler::pauseTarget(RefCounted* target) {
    for (std::vector<Entry>* list : {&entries_, &added_}) {
        for (Entry& entry : *list) {
            if (entry.target == target) entry.paused = true;
        }
    }
}

void Scheduler::resumeTarget(RefCounted* target) {
    for (std::vector<Entry>* list : {&entries_, &added_}) {
        for (Entry& entry : *list) {
            if (entry.target == target) entry.paused = false;
        }
    }
}

void Scheduler::update(float dt) {
    actions_.update(dt);
    // From here on add() appends to added_ only, so run() can hold a reference into entries_
    // across a call-back that schedules more.
    updating_ = true;
    const std::size_t count = entries_.size();
    for (bool perFrame : {true, false}) {
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].perFrame == perFrame) run(entries_[i], dt);
        }
    }
    updating_ = false;
    for (Entry& entry : added_) entries_.push_back(std::move(entry));
    added_.clear();
    compact();
}

std::optional<double> Scheduler::secondsToNextEvent() const {
    if (actions_.runningCount() > 0) return 0.0;
    std::optional<double> next;
    for (const std::vector<Entry>* list : {&entries_, &added_}) {
        for (const Entry& entry : *list) {
            if (entry.dead || entry.paused || entry.perFrame) continue;
            // Same due time and tolerance as in run(): an interval of 1 with 0.25 accumulated
            // leaves 0.75 minus the epsilon.
            const double due = entry.delayDone ? entry.interval : entry.delay;
            const double left = std::max(0.0, due - entry.accumulated - Steppable::kTimeEpsilon);
            if (!next || left < *next) next = left;
        }
    }
    return next;
}

void Scheduler::run(Entry& entry, float dt) {
    if (entry.dead || entry.paused) return;
    if (entry.perFrame) {
        // The call-back may cancelTimer itself or remove its node: both stay valid until it returns.
        Retained<RefCounted> keep(entry.target);
        Callback callback = entry.callback;
        callback(dt);
        return;
    }
    entry.accumulated += static_cast<double>(dt);
    const double due = entry.delayDone ? entry.interval : entry.delay;
    if (entry.accumulated < due - Steppable::kTimeEpsilon) return;
    // The entry is settled before the call, so a call-back that asks about or reschedules its own
    // key sees the final state. With repeatsLeft at 2, the firings take it to 1, then 0, and the
    // third marks the entry dead; -1 matches neither branch.
    const double reached = entry.accumulated;
    entry.accumulated = 0;
    entry.delayDone = true;
    if (entry.repeatsLeft == 0) {
        entry.dead = true;
    } else if (entry.repeatsLeft > 0) {
        --entry.repeatsLeft;
    }
    Retained<RefCounted> keep(entry.target);
    Callback callback = entry.callback;
    callback(static_cast<float>(reached));
}

void Scheduler::compact() {
    if (updating_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
}

void Scheduler::clear() {
    actions_.clear();
    std::vector<Entry> gone;
    // Swapping empties entries_ before its call-backs are destroyed, so a destructor that reaches
    // back into the scheduler finds it empty, not half cleared.
    gone.swap(entries_);
    added_.clear();
}

}  // namespace engine
