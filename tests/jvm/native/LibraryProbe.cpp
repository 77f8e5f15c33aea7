// Calls a loaded library's JNI_OnLoad from outside, as the VM does, to read its answer.
#include <dlfcn.h>
#include <jni.h>

#include <string>

#include "jni/JniText.h"

namespace {

using hexstars::toString;

using OnLoad = jint (*)(JavaVM*, void*);

}  // namespace

extern "C" JNIEXPORT jint JNICALL Java_org_hexstars_testhost_LibraryProbe_callOnLoad(JNIEnv* env, jclass, jstring path) {
    void* library = dlopen(toString(env, path).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!library) return -1;
    auto onLoad = reinterpret_cast<OnLoad>(dlsym(library, "JNI_OnLoad"));
    JavaVM* vm = nullptr;
    jint answer = -1;
    if (onLoad && env->GetJavaVM(&vm) == JNI_OK) answer = onLoad(vm, nullptr);
    dlclose(library);
    return answer;
}
