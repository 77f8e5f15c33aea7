/*
 * Forwards the game's actions and its music query to static Java methods, looked up by name and
 * signature on every call.
 */
#include "jni/JavaHostBridge.h"

#include <utility>

#include "engine/platform/Jni.h"

namespace hexstars {

JavaHostBridge::JavaHostBridge(std::string classPath) : classPath_(std::move(classPath)) {}

bool JavaHostBridge::moreGame() { return callAction("moreGame"); }

bool JavaHostBridge::about() { return callAction("about"); }

bool JavaHostBridge::exitGame() { return callAction("exitGame"); }

// True means the method was found and called, even if it threw.
bool JavaHostBridge::callAction(const char* name) {
    engine::Jni::StaticMethod method;
    if (!engine::Jni::findStatic(method, classPath_.c_str(), name, "()V")) return false;
    method.env->CallStaticVoidMethod(method.classID.get(), method.methodID);
    // Further JNI calls are not allowed while an exception is pending, so it is cleared here.
    if (method.env->ExceptionCheck()) method.env->ExceptionClear();
    return true;
}

bool JavaHostBridge::isMusicOn() {
    engine::Jni::StaticMethod method;
    if (!engine::Jni::findStatic(method, classPath_.c_str(), "isJniMusicOpen", "()Z")) return false;
    const jboolean answer = method.env->CallStaticBooleanMethod(method.classID.get(), method.methodID);
    const bool threw = method.env->ExceptionCheck();
    if (threw) method.env->ExceptionClear();
    // After a throw the returned value means nothing, so it counts only when nothing was thrown.
    return !threw && answer != 0;
}

}  // namespace hexstars
