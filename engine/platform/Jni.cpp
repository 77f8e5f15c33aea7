#include "engine/platform/Jni.h"

#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {
JavaVM* javaVM = nullptr;

void clearPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}
}  // namespace

void Jni::setJavaVM(JavaVM* vm) { javaVM = vm; }

JavaVM* Jni::getJavaVM() { return javaVM; }

JNIEnv* Jni::getEnv() {
    if (!javaVM) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        warn("Jni: GetEnv failed (%d)", static_cast<int>(state));
        return nullptr;
    }
    if (javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        warn("Jni: cannot attach the thread to the Java VM");
        return nullptr;
    }
    return env;
}

bool Jni::findStatic(Jni::StaticMethod& info, const char* classPath, const char* method, const char* signature) {
    if (!javaVM || !classPath || !method || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    JniLocalRef<jclass> found(env, env->FindClass(classPath));
    if (!found) {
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
