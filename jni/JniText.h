#pragma once

#include <jni.h>

#include <string>

namespace hexstars {

// A Java string as UTF-8 text; empty for a null string or when the VM cannot give its characters.
inline std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

}  // namespace hexstars
