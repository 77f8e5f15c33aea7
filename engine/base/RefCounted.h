#pragma once

namespace engine {

// Intrusive reference count shared by every engine object.
// Objects start with one reference; `create()` functions hand that reference to the
// frame's ReleasePool (autorelease), so an object nobody retains dies at the end of the frame.
class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Hands one reference to the current ReleasePool; returns this for chaining.
    RefCounted* autorelease();
    int referenceCount() const { return references_; }

    // Number of engine objects alive right now (for leak checks in tests).
    static int liveObjects();

protected:
    RefCounted();
    virtual ~RefCounted();

private:
    int references_ = 1;
};

// Autoreleases a freshly made object and returns it with its own type.
template <typename T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

}  // namespace engine
