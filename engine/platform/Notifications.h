#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class RefCounted;

// Named events: observers register a call-back per (owner, name); post() calls them in
// registration order. Observers added or removed during a post apply to later posts
// (a removed one is no longer called).
class Notifications {
public:
    using Callback = std::function<void(RefCounted* object)>;

    static Notifications& shared();

    void addObserver(void* owner, const std::string& name, Callback callback);
    void removeObserver(void* owner, const std::string& name);
    void removeAllObservers(void* owner);
    // Calls every observer of `name` with `object` (may be nullptr); returns how many.
    int post(const std::string& name, RefCounted* object = nullptr);
    std::size_t observerCount() const;
    void clear() { observers_.clear(); }

private:
    struct Observer {
        unsigned id;
        void* owner;
        std::string name;
        Callback callback;
    };
    std::vector<Observer> observers_;
    unsigned nextId_ = 1;
};

}  // namespace engine
