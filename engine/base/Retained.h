#pragma once

#include <utility>

namespace engine {

// Owning handle to a RefCounted object: retains on construction, releases on destruction.
template <typename T>
class Retained {
public:
    Retained() = default;
    Retained(T* object) : object_(object) { if (object_) object_->retain(); }  // NOLINT: implicit by design
    Retained(const Retained& other) : Retained(other.object_) {}
    Retained(Retained&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~Retained() { reset(); }

    Retained& operator=(const Retained& other) {
        if (this != &other) *this = Retained(other);
        return *this;
    }
    Retained& operator=(Retained&& other) noexcept {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    Retained& operator=(T* object) { return *this = Retained(object); }

    // Releases the held object (if any) and holds nothing.
    void reset() {
        if (T* old = std::exchange(object_, nullptr)) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    T* object_ = nullptr;
};

}  // namespace engine
