/*
 * Keeps the process's Java VM pointer and uses it to reach the calling thread's JNI environment
 * and look up static methods. setJavaVM must come first, since env and findStatic fail without a
 * VM. A JNIEnv is valid only on its own thread, so env asks the VM at each call instead of caching
 * one.
 */
#include "engine/platform/Jni.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {
JavaVM* installedVM = nullptr;

void clearPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}
}  // namespace

void Jni::setJavaVM(JavaVM* vm) { installedVM = vm; }

JavaVM* Jni::javaVM() { return installedVM; }

JNIEnv* Jni::env() {
    if (!installedVM) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = installedVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; other states are reported as failures.
    if (state != JNI_EDETACHED) {
        warn("Jni: GetEnv failed (%d)", static_cast<int>(state));
        return nullptr;
    }
    if (installedVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        warn("Jni: cannot attach the thread to the Java VM");
        return nullptr;
    }
    return env;
}

bool Jni::findStatic(Jni::StaticMethod& info, const char* classPath, const char* method, const char* signature) {
    if (!installedVM || !classPath || !method || !signature) return false;
    JNIEnv* env = Jni::env();
    if (!env) return false;
    JniLocalRef<jclass> found(env, env->FindClass(classPath));
    if (!found) {
        // Most JNI calls are not allowed while an exception is pending, so it is cleared before
        // returning.
        clearPendingException(env);
        warn("Jni: class '%s' not found", classPath);
        return false;
    }
    jmethodID id = env->GetStaticMethodID(found.get(), method, signature);
    if (!id) {
        clearPendingException(env);
        warn("Jni: static method '%s%s' not found on '%s'", method, signature, classPath);
        return false;
    }
    info.env = env;
    info.classID = std::move(found);
    info.methodID = id;
    return true;
}

}  // namespace engine
