#pragma once

#include <jni.h>

#include <utility>

namespace engine {

// Owns one JNI local reference (a class, string or array made or returned during a native
// call) and deletes it when it goes out of scope, so no early return leaks one.
template <class Ref>
class JniLocalRef {
public:
    JniLocalRef() = default;
    // Takes `ref` (may be null) made through `env`.
    JniLocalRef(JNIEnv* env, Ref ref) : env_(env), ref_(ref) {}
    ~JniLocalRef() { reset(); }
    JniLocalRef(const JniLocalRef&) = delete;
    JniLocalRef& operator=(const JniLocalRef&) = delete;
    JniLocalRef(JniLocalRef&& other) noexcept
        : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    JniLocalRef& operator=(JniLocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }

    Ref get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    // Hands the reference over (a native's return value goes back to Java undeleted).
    Ref release() { return std::exchange(ref_, nullptr); }
    void reset() {
        if (Ref old = std::exchange(ref_, nullptr)) env_->DeleteLocalRef(old);
    }

private:
    JNIEnv* env_ = nullptr;
    Ref ref_ = nullptr;
};

}  // namespace engine
