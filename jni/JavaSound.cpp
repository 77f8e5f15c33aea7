#include "jni/JavaSound.h"

#include "engine/base/Log.h"
#include "engine/platform/Jni.h"
#include "engine/platform/JniLocalRef.h"

namespace hexstars {

void JavaSound::playEffect(const std::string& path) {
    engine::Jni::StaticMethod method;
    if (!engine::Jni::findStatic(method, classPath_.c_str(), "playEffect", "(Ljava/lang/String;)V")) return;
    JNIEnv* env = method.env;
    engine::JniLocalRef<jstring> jpath(env, env->NewStringUTF(path.c_str()));
    if (jpath) env->CallStaticVoidMethod(method.classID.get(), method.methodID, jpath.get());
    // The game goes on without the sound; a pending exception would poison the next JNI call.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::warn("sound: the host could not play %s", path.c_str());
    }
}

}  // namespace hexstars
