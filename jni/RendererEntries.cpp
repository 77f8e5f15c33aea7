// The native methods of the Java renderer class. Their exported names follow the class path
// build setting (see JniSettings.h); each hands over to RendererHost on the calling thread,
// which is the host's GL rendering thread.
#include <jni.h>

#include <string>

#include "jni/JniSettings.h"
#include "jni/JniText.h"
#include "jni/RendererHost.h"

namespace {

hexstars::RendererHost& host() { return hexstars::RendererHost::shared(); }

}  // namespace

extern "C" {

// toString copies the Java characters, so nothing refers to the Java string once the call returns;
// a null folder arrives as an empty path.
JNIEXPORT void JNICALL HEXSTARS_RENDERER_ENTRY(nativeSetAssetRoot)(JNIEnv* env, jclass, jstring folder) {
    host().setAssetRoot(hexstars::toString(env, folder));
}

JNIEXPORT void JNICALL HEXSTARS_RENDERER_ENTRY(nativeSetSettingsFile)(JNIEnv* env, jclass, jstring path) {
    host().setSettingsFile(hexstars::toString(env, path));
}

// May be called again for a new surface: surfaceCreated makes a renderer only while there is none,
// and restarts the frame clock each time.
JNIEXPORT void JNICALL HEXSTARS_RENDERER_ENTRY(nativeInit)(JNIEnv*, jclass, jint width, jint height) {
    host().surfaceCreated(width, height);
}

JNIEXPORT void JNICALL HEXSTARS_RENDERER_ENTRY(nativeResize)(JNIEnv*, jclass, jint width, jint height) {
    host().surfaceChanged(width, height);
}

// The delay goes back to Java unchanged. With a frame interval of 1/60 s and half a second of
// quiet, 30 frames are promised and 500000000 comes back.
JNIEXPORT jlong JNICALL HEXSTARS_RENDERER_ENTRY(nativeRender)(JNIEnv*, jclass, jlong frameTimeNanos) {
    return static_cast<jlong>(host().drawFrame(frameTimeNanos));
}

JNIEXPORT void JNICALL HEXSTARS_RENDERER_ENTRY(nativeTouchesBegin)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    host().touchDown(id, x, y);
}

JNIEXPORT void JNICALL HEXSTARS_RENDERER_ENTRY(nativeTouchesMove)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    host().touchMove(id, x, y);
}

JNIEXPORT void JNICALL HEXSTARS_RENDERER_ENTRY(nativeTouchesEnd)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    host().touchUp(id, x, y);
}

// A cancel needs only the id; the unnamed coordinates stay because the parameters must match the
// Java declaration.
JNIEXPORT void JNICALL HEXSTARS_RENDERER_ENTRY(nativeTouchesCancel)(JNIEnv*, jclass, jint id, jfloat, jfloat) {
    host().touchCancel(id);
}

JNIEXPORT jboolean JNICALL HEXSTARS_RENDERER_ENTRY(nativeKeyDown)(JNIEnv*, jclass, jint keyCode) {
    // Shift rides on the key code (HexstarsRenderer.SHIFTED), so the entry keeps its signature.
    constexpr jint kShifted = 1 << 16;
    return host().keyDown(keyCode & ~kShifted, (keyCode & kShifted) != 0) ? JNI_TRUE : JNI_FALSE;
}

// Takes effect before returning, unlike touches and keys, which are queued for a frame.
JNIEXPORT void JNICALL HEXSTARS_RENDERER_ENTRY(nativeOnPause)(JNIEnv*, jclass) { host().pause(); }

JNIEXPORT void JNICALL HEXSTARS_RENDERER_ENTRY(nativeOnResume)(JNIEnv*, jclass) { host().resume(); }

}  // extern "C"
