#include "JavaSound.h"

#include "engine/base/Log.h"
#include "engine/platform/Jni.h"

namespace hexstars {

void JavaSound::playEffect(const std::string& path) {
    engine::Jni::StaticMethod info;
    if (!engine::Jni::findStatic(info, classPath_.c_str(), "playEffect", "(Ljava/lang/String;)V")) return;
    JNIEnv* env = info.env;
    jstring jpath = env->NewStringUTF(path.c_str());
    if (jpath) {
        env->CallStaticVoidMethod(info.classID, info.methodID, jpath);
        env->DeleteLocalRef(jpath);
    }
    // The game goes on without the sound; a pending exception would poison the next JNI call.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::log("sound: the host could not play %s", path.c_str());
    }
    env->DeleteLocalRef(info.classID);
}

}  // namespace hexstars
