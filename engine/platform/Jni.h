#pragma once

#include <jni.h>

#include "engine/platform/JniLocalRef.h"

namespace engine {

// The Java VM handed over by JNI_OnLoad, and lookups of static Java methods. Without a VM
// (the desktop) every lookup fails at once.
class Jni {
public:
    // What findStatic finds: the thread's environment, the class (a local reference deleted
    // with this) and the method.
    struct StaticMethod {
        JNIEnv* env = nullptr;
        JniLocalRef<jclass> classID;
        jmethodID methodID = nullptr;
    };

    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();
    // The calling thread's environment, attaching the thread when needed; nullptr without a VM
    // or when attaching fails (logged).
    static JNIEnv* env();
    // Finds the static method `method` with JNI `signature` on the class at `classPath`
    // (slash-separated). On failure clears a pending Java exception, logs, returns false.
    static bool findStatic(StaticMethod& info, const char* classPath, const char* method,
                           const char* signature);
};

}  // namespace engine
