// The natives of the test host's OffscreenSurface: an EGL context standing in for a phone's
// GL surface. The contexts live here, apart from the game's library, as a phone's live in
// its GLSurfaceView.
#include <jni.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/egl/OffscreenContext.h"
#include "jni/JniText.h"

namespace {

using hexstars::toString;

// Owns the contexts; Java holds only the number each one is filed under.
std::map<jlong, std::unique_ptr<engine::OffscreenContext>>& contexts() {
    static std::map<jlong, std::unique_ptr<engine::OffscreenContext>> made;
    return made;
}

// An unknown handle, 0 included, gives null, which the natives turn into null, false or an empty
// string.
engine::OffscreenContext* find(jlong handle) {
    auto found = contexts().find(handle);
    return found == contexts().end() ? nullptr : found->second.get();
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_org_hexstars_testhost_OffscreenSurface_nativeCreate(JNIEnv*, jclass, jint width, jint height) {
    // Counting from 1 leaves 0 free to report a failed creation. Numbers are not reused, so a
    // destroyed handle stays unknown instead of reaching a newer context.
    static jlong nextHandle = 1;
    std::unique_ptr<engine::OffscreenContext> context = engine::OffscreenContext::create(width, height);
    if (!context) return 0;
    const jlong handle = nextHandle++;
    contexts()[handle] = std::move(context);
    return handle;
}

JNIEXPORT jbyteArray JNICALL Java_org_hexstars_testhost_OffscreenSurface_nativeRead(JNIEnv* env, jclass, jlong handle) {
    engine::OffscreenContext* context = find(handle);
    if (!context) return nullptr;
    const std::vector<std::uint8_t> pixels = context->readPixels();
    jbyteArray array = env->NewByteArray(static_cast<jsize>(pixels.size()));
    // On failure NewByteArray returns null with an OutOfMemoryError pending, which Java sees once
    // this native returns.
    if (array) {
        // Java bytes are signed, so a channel value of 255 arrives as -1 and has to be masked
        // there.
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(pixels.size()), reinterpret_cast<const jbyte*>(pixels.data()));
    }
    return array;
}

JNIEXPORT jboolean JNICALL Java_org_hexstars_testhost_OffscreenSurface_nativeWritePng(JNIEnv* env, jclass, jlong handle, jstring path) {
    engine::OffscreenContext* context = find(handle);
    return context && context->writePng(toString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_org_hexstars_testhost_OffscreenSurface_nativeRendererName(JNIEnv* env, jclass, jlong handle) {
    engine::OffscreenContext* context = find(handle);
    return env->NewStringUTF(context ? context->rendererName().c_str() : "");
}

JNIEXPORT void JNICALL Java_org_hexstars_testhost_OffscreenSurface_nativeDestroy(JNIEnv*, jclass, jlong handle) {
    // Erasing destroys the context through its unique_ptr. An unknown handle erases nothing, so a
    // second destroy has no effect.
    contexts().erase(handle);
}

}  // extern "C"
