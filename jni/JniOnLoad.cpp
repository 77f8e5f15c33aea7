// The library's JNI entry: the Java VM is handed to the engine here, the only way the library
// reaches Java (it links no libjvm).
#include <jni.h>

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
#include "jni/JavaHost.h"
#include "jni/JniSettings.h"
#include "jni/RendererHost.h"

#ifdef HEXSTARS_TEST_HOOKS
#include "jni/TestHooks.h"
#endif

namespace {

// Function-local singletons die at exit in the reverse order they were made. The director's
// destructor still drains the release pool and releases scenes whose nodes use the caches, so
// everything it relies on is made before it, and the hosts (which unhook their services from
// the game and the engine) after it.
void makeSingletonsInOrder() {
    engine::LogBuffer::shared();
    engine::ReleasePool::shared();
    engine::AssetPaths::shared();
    engine::SettingsStore::shared();
    engine::FontCache::shared();
    engine::ImageCache::shared();
    engine::Notifications::shared();
    engine::Audio::shared();
    engine::Director::shared();
    hexstars::JavaHost::shared();
    hexstars::RendererHost::shared();
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    makeSingletonsInOrder();
    engine::Jni::setJavaVM(vm);
    // The Android host is chosen here, once: store, bridge and sounds go to the Java classes.
    hexstars::JavaHost::shared().install();
#ifdef HEXSTARS_TEST_HOOKS
    if (JNIEnv* env = engine::Jni::env()) hexstars::registerTestHooks(*env, HEXSTARS_TESTHOOKSCLASSPATH);
#endif
    return JNI_VERSION_1_4;
}
