#pragma once

#include <vector>

namespace engine {

class RefCounted;

// Holds the references handed over by `autorelease()` until the end of the frame.
class ReleasePool {
public:
    static ReleasePool& shared();

    void add(RefCounted* object);
    // Releases every pooled reference; objects autoreleased while draining go to the next drain.
    void drain();
    bool contains(const RefCounted* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<RefCounted*> objects_;
};

}  // namespace engine
