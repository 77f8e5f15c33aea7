/*
 * Keeps observers in one list in order of registration and calls those whose name matches a posted
 * event. Call-backs may add or remove observers, so post() works from ids and not from positions
 * in the list.
 */
#include "engine/platform/Notifications.h"

#include <algorithm>

namespace engine {

Notifications& Notifications::shared() {
    static Notifications centre;
    return centre;
}

void Notifications::addObserver(void* owner, const std::string& name, Callback callback) {
    // Registering the same owner and name again replaces the call-back and moves it to the end of
    // the order; an empty call-back just removes the old one.
    removeObserver(owner, name);
    if (callback) observers_.push_back({nextId_++, owner, name, std::move(callback)});
}

void Notifications::removeObserver(void* owner, const std::string& name) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const Observer& o) { return o.owner == owner && o.name == name; }),
                     observers_.end());
}

void Notifications::removeAllObservers(void* owner) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const Observer& o) { return o.owner == owner; }),
                     observers_.end());
}

int Notifications::post(const std::string& name, RefCounted* object) {
    std::vector<unsigned> ids;
    for (const Observer& observer : observers_) {
        if (observer.name == name) ids.push_back(observer.id);
    }
    int called = 0;
    for (unsigned id : ids) {
        auto it = std::find_if(observers_.begin(), observers_.end(), [id](const Observer& o) { return o.id == id; });
        if (it == observers_.end()) continue;
        // A copy, because the call-back may remove its own observer and would otherwise be
        // destroyed while running.
        Callback callback = it->callback;
        callback(object);
        ++called;
    }
    return called;
}

std::size_t Notifications::observerCount() const { return observers_.size(); }

}  // namespace engine
