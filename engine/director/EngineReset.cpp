/*
 * Returns the engine's shared objects to their starting state in a fixed order, the director first
 * and the log last.
 */
#include "engine/director/EngineReset.h"

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/Jni.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/ImageCache.h"

namespace engine {

void resetEngine() {
    Director& director = Director::shared();
    director.reset();
    ReleasePool::shared().drain();
    director.setRenderer(nullptr);
    ImageCache::shared().removeAll();
    FontCache::shared().clear();
    AssetPaths::shared().reset();
    SettingsStore::shared().reset();
    Notifications::shared().clear();
    Audio::shared().setBackend(nullptr);
    Jni::setJavaVM(nullptr);
    // Drains again to release whatever the steps since the first drain left in the pool.
    ReleasePool::shared().drain();
    // Comes last so that lines logged by the steps above go too.
    LogBuffer::shared().clear();
}

}  // namespace engine
