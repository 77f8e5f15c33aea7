#include "engine/base/ReleasePool.h"

#include <algorithm>

#include "engine/base/RefCounted.h"

namespace engine {

ReleasePool& ReleasePool::shared() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(RefCounted* object) {
    if (object) objects_.push_back(object);
}

void ReleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others: those wait for the
    // next drain.
    std::vector<RefCounted*> draining;
    draining.swap(objects_);
    for (RefCounted* object : draining) object->release();
}

bool ReleasePool::contains(const RefCounted* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
