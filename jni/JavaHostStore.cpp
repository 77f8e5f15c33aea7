/*
 * Carries store reads and writes over to static Java methods. Each operation makes a StoreCall,
 * which looks up the method and converts the key, then stops if the lookup failed, makes the JNI
 * call, and asks threw() to clear any exception before the result is used. Integer tables cross as
 * one flat Java array, with rows and columns passed alongside.
 */
#include "jni/JavaHostStore.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/Jni.h"
#include "engine/platform/JniLocalRef.h"

namespace hexstars {

namespace {

// One looked-up host method and the key string passed to it; both references are dropped when
// this goes out of scope, so nothing outlives the call.
class StoreCall {
public:
    // `signature` is the JNI descriptor and must match both the Java method and the Call...Method
    // variant used afterwards. When the lookup fails, found_ stays false and the caller must not
    // use the other accessors.
    StoreCall(const std::string& classPath, const char* name, const char* signature, const std::string& key)
        : name_(name) {
        if (!engine::Jni::findStatic(method_, classPath.c_str(), name, signature)) return;
        key_ = engine::JniLocalRef<jstring>(method_.env, method_.env->NewStringUTF(key.c_str()));
        found_ = true;
    }

    explicit operator bool() const { return found_; }
    JNIEnv* env() const { return method_.env; }
    jclass cls() const { return method_.classID.get(); }
    jmethodID id() const { return method_.methodID; }
    // Still owned by this object, so the reference is valid only while the StoreCall is in scope.
    jstring key() const { return key_.get(); }

    // A Java exception thrown by the host method is cleared here so the next JNI call is valid;
    // the caller then answers with its fallback.
    bool threw() const {
        if (!method_.env->ExceptionCheck()) return false;
        method_.env->ExceptionClear();
        engine::warn("host store: %s threw; using the fallback", name_);
        return true;
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the callers here
    // pass string literals.
    const char* name_;
    engine::Jni::StaticMethod method_;
    engine::JniLocalRef<jstring> key_;
    bool found_ = false;
};

jboolean toJava(bool value) { return static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE); }

}  // namespace

JavaHostStore::JavaHostStore(std::string classPath) : classPath_(std::move(classPath)) {}

void JavaHostStore::saveInt(const std::string& key, int value) {
    StoreCall call(classPath_, "saveInt", "(Ljava/lang/String;I)V", key);
    if (!call) return;
    call.env()->CallStaticVoidMethod(call.cls(), call.id(), call.key(), static_cast<jint>(value));
    // Called for its effect: a write has no result to replace, but a pending exception must still
    // be cleared.
    call.threw();
}

void JavaHostStore::saveBool(const std::string& key, bool value) {
    StoreCall call(classPath_, "saveBool", "(Ljava/lang/String;Z)V", key);
    if (!call) return;
    call.env()->CallStaticVoidMethod(call.cls(), call.id(), call.key(), toJava(value));
    call.threw();
}

int JavaHostStore::getInt(const std::string& key, int defaultValue) {
    StoreCall call(classPath_, "getInt", "(Ljava/lang/String;I)I", key);
    // `defaultValue` is only handed to the Java method. If that method is missing or throws, the
    // answer is 0 whatever the default: getInt(key, 5) then gives 0.
    if (!call) return 0;
    const jint answer =
        call.env()->CallStaticIntMethod(call.cls(), call.id(), call.key(), static_cast<jint>(defaultValue));
    if (call.threw()) return 0;
    return answer;
}

bool JavaHostStore::getBool(const std::string& key, bool defaultValue) {
    StoreCall call(classPath_, "getBool", "(Ljava/lang/String;Z)Z", key);
    if (!call) return false;
    const jboolean answer = call.env()->CallStaticBooleanMethod(call.cls(), call.id(), call.key(), toJava(defaultValue));
    if (call.threw()) return false;
    // A jboolean is an 8-bit integer, so it is compared with 0 to get a C++ bool.
    return answer != 0;
}

void JavaHostStore::saveIntArr(const std::string& key, const int* data, int rows, int columns) {
    // The descriptor reads as a String, an int array ([I), two ints (II) and a void result (V).
    StoreCall call(classPath_, "saveIntArr", "(Ljava/lang/String;[III)V", key);
    if (!call) return;
    JNIEnv* env = call.env();
    // `data` must hold rows * columns ints: 2 rows of 3 columns copy 6.
    const jsize count = rows * columns;
    const std::vector<jint> buffer(data, data + count);
    engine::JniLocalRef<jintArray> array(env, env->NewIntArray(count));
    if (!array) {
        // A failed NewIntArray leaves an OutOfMemoryError pending, which threw() clears before the
        // method is left.
        call.threw();
        engine::warn("saveIntArr: no Java array of %d ints for key %s", static_cast<int>(count), key.c_str());
        return;
    }
    env->SetIntArrayRegion(array.get(), 0, count, buffer.data());
    env->CallStaticVoidMethod(call.cls(), call.id(), call.key(), array.get(), static_cast<jint>(rows),
                              static_cast<jint>(columns));
    call.threw();
}

std::optional<std::vector<int>> JavaHostStore::getIntArr(const std::string& key, int rows, int columns) {
    StoreCall call(classPath_, "getIntArr", "(Ljava/lang/String;II)[I", key);
    if (!call) return std::nullopt;
    JNIEnv* env = call.env();
    engine::JniLocalRef<jintArray> array(
        env, static_cast<jintArray>(env->CallStaticObjectMethod(call.cls(), call.id(), call.key(),
                                                                static_cast<jint>(rows), static_cast<jint>(columns))));
    // The order matters: a throwing method can leave the array null, and testing !array first
    // would then skip threw() and leave the exception pending.
    if (call.threw() || !array) return std::nullopt;
    // The size is the Java array's own length and is not compared with rows * columns. An empty
    // array gives an empty vector, which is distinct from the nullopt of a failed call.
    std::vector<int> values(static_cast<std::size_t>(env->GetArrayLength(array.get())));
    if (!values.empty()) {
        env->GetIntArrayRegion(array.get(), 0, static_cast<jsize>(values.size()),
                               reinterpret_cast<jint*>(values.data()));
    }
    return values;
}

}  // namespace hexstars
