/*
 * Counts references inside each object, which deletes itself when release drops the last one, and
 * tallies the living objects.
 */
#include "engine/base/RefCounted.h"

#include "engine/base/Assert.h"
#include "engine/base/ReleasePool.h"

namespace engine {

namespace {
int liveCount = 0;
}

RefCounted::RefCounted() { ++liveCount; }

RefCounted::~RefCounted() { --liveCount; }

void RefCounted::retain() {
    ENGINE_ASSERT(references_ > 0);
    ++references_;
}

void RefCounted::release() {
    ENGINE_ASSERT(references_ > 0);
    if (references_ <= 0) return;
    if (--references_ == 0) delete this;
}

RefCounted* RefCounted::autorelease() {
    // The count stays unchanged: the pool takes over a reference already held.
    ReleasePool::shared().add(this);
    return this;
}

int RefCounted::liveObjects() { return liveCount; }

}  // namespace engine
