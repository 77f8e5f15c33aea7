// The library's JNI entry: the Java VM is handed to the engine here, the only way the library
// reaches Java (it links no libjvm).
#include <jni.h>

#include <memory>

#include "Classes/app/NativeStart.h"
#include "Classes/host/Globals.h"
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
#include "jni/JavaHostBridge.h"
#include "jni/JavaHostStore.h"
#include "jni/JavaSound.h"
#include "jni/JniSettings.h"
#include "jni/RendererHost.h"

#ifdef HEXSTARS_TEST_HOOKS
#include "jni/TestHooks.h"
#endif

namespace {

// Function-local singletons die at exit in the reverse order they were made. The director's
// destructor still drains the release pool and releases scenes whose nodes use the caches, so
// everything it relies on is made before it, and the renderer host (which unhooks its
// renderer from the director) after it.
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
    hexstars::RendererHost::shared();
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    makeSingletonsInOrder();
    engine::Jni::setJavaVM(vm);
    // The Android host is chosen here, once: store, bridge and sounds go to the Java classes.
    hexstars::HostServices services;
    services.store = std::make_unique<hexstars::JavaHostStore>(hexstars::JNICLASSPATH);
    services.bridge = std::make_unique<hexstars::JavaHostBridge>(hexstars::BRIDGECLASSPATH);
    services.audio = std::make_unique<hexstars::JavaSound>(HEXSTARS_SOUNDCLASSPATH);
    hexstars::installHost(std::move(services));
#ifdef HEXSTARS_TEST_HOOKS
    if (JNIEnv* env = engine::Jni::env()) hexstars::registerTestHooks(*env, HEXSTARS_TESTHOOKSCLASSPATH);
#endif
    return JNI_VERSION_1_4;
}
