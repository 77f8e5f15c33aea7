/*
 * Saves and loads ints, bools and int grids under string keys, through static Java methods when a
 * Java VM is set and through the installed HostStore otherwise. On the Java side each call looks
 * its method up afresh, wraps the key in a local reference, makes the call and clears any
 * exception before touching the result. HostMethod and JavaString release their references on
 * every return path. Grids are flat arrays of rows times columns values, checked for shape before
 * either side is asked.
 */
#include "shell/JNIUtil.h"

#include <cstring>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Jni.h"
#include "shell/HostStore.h"

namespace hexstars {

namespace {

// One looked-up host method; the class reference is dropped when this goes out of scope, so
// nothing outlives the call.
class HostMethod {
public:
    // A failed lookup leaves found_ false, and the destructor then leaves env and class alone.
    // Callers test the object first and use env(), cls() and id() only when it is true.
    HostMethod(const std::string& classPath, const char* name, const char* signature) {
        found_ = engine::Jni::findStatic(info_, classPath.c_str(), name, signature);
    }
    ~HostMethod() {
        if (found_ && info_.classID) info_.env->DeleteLocalRef(info_.classID);
    }
    // Copying is barred because two owners would each delete the same local reference.
    HostMethod(const HostMethod&) = delete;
    HostMethod& operator=(const HostMethod&) = delete;

    explicit operator bool() const { return found_; }
    JNIEnv* env() const { return info_.env; }
    jclass cls() const { return info_.classID; }
    jmethodID id() const { return info_.methodID; }

    // A Java exception thrown by the host method is cleared here so the next JNI call is valid;
    // the caller then answers with its fallback.
    bool threw(const char* name) const {
        if (!info_.env->ExceptionCheck()) return false;
        info_.env->ExceptionClear();
        engine::log("host store: %s threw; using the fallback", name);
        return true;
    }

private:
    engine::Jni::StaticMethod info_{};
    bool found_ = false;
};

class JavaString {
public:
    JavaString(JNIEnv* env, const std::string& text) : env_(env), string_(env->NewStringUTF(text.c_str())) {}
    ~JavaString() {
        // NewStringUTF gives null when it cannot make the string, and then there is no reference
        // to drop.
        if (string_) env_->DeleteLocalRef(string_);
    }
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;
    jstring get() const { return string_; }

private:
    JNIEnv* env_;
    jstring string_;
};

bool haveJavaVm() { return engine::Jni::getJavaVM() != nullptr; }

// Far above the saved board's 110 cells; keeps rows x columns from overflowing.
constexpr int kMaxArrayCells = 1 << 20;

bool validShape(const char* function, const std::string& key, int rows, int columns) {
    // Dividing the limit avoids multiplying unchecked numbers, and testing columns > 0 first keeps
    // the division from dividing by zero. With 10 columns the limit is 1048576 / 10 = 104857 rows,
    // so 11x10 passes and 104858x10 is refused.
    if (rows > 0 && columns > 0 && rows <= kMaxArrayCells / columns) return true;
    engine::log("%s: bad shape %dx%d for key %s", function, rows, columns, key.c_str());
    return false;
}

void logShortArray(const std::string& key, long length, long expected) {
    engine::log("getIntArr: %s has %ld values, %ld expected; no saved array", key.c_str(), length, expected);
}

// Demands at least rows x columns values and ignores extra ones. For 11x10, 109 values give
// nullptr, while 120 give a copy of the first 110. The caller owns the copy.
std::unique_ptr<int[]> copyChecked(const std::string& key, const std::vector<int>& values, int rows, int columns) {
    const long expected = static_cast<long>(rows) * columns;
    const long length = static_cast<long>(values.size());
    if (length < expected) {
        logShortArray(key, length, expected);
        return nullptr;
    }
    auto copy = std::make_unique<int[]>(expected);
    std::memcpy(copy.get(), values.data(), sizeof(int) * expected);
    return copy;
}

}  // namespace

void JNIUtil::saveInt(const std::string& key, int value, const std::string& classPath) {
    if (!haveJavaVm()) {
        if (HostStore* store = HostStore::installed()) store->saveInt(key, value);
        return;
    }
    HostMethod method(classPath, "saveInt", "(Ljava/lang/String;I)V");
    if (!method) return;
    JavaString jkey(method.env(), key);
    method.env()->CallStaticVoidMethod(method.cls(), method.id(), jkey.get(), static_cast<jint>(value));
    // Called for its side effect: it clears a pending exception. The save is then lost with only a
    // log line, as the caller gets no result.
    method.threw("saveInt");
}

void JNIUtil::saveBool(const std::string& key, bool value, const std::string& classPath) {
    if (!haveJavaVm()) {
        if (HostStore* store = HostStore::installed()) store->saveBool(key, value);
        return;
    }
    HostMethod method(classPath, "saveBool", "(Ljava/lang/String;Z)V");
    if (!method) return;
    JavaString jkey(method.env(), key);
    method.env()->CallStaticVoidMethod(method.cls(), method.id(), jkey.get(),
                                       static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
    method.threw("saveBool");
}

// The default is handed to the store or the Java method, which decides when to use it. When
// neither can be asked, or the Java call throws, the answer is 0 and not defaultValue.
int JNIUtil::getInt(const std::string& key, int defaultValue, const std::string& classPath) {
    if (!haveJavaVm()) {
        HostStore* store = HostStore::installed();
        return store ? store->getInt(key, defaultValue) : 0;
    }
    HostMethod method(classPath, "getInt", "(Ljava/lang/String;I)I");
    if (!method) return 0;
    JavaString jkey(method.env(), key);
    jint answer = method.env()->CallStaticIntMethod(method.cls(), method.id(), jkey.get(),
                                                    static_cast<jint>(defaultValue));
    // Must come before the answer is used, since a call that threw returns no meaningful value.
    if (method.threw("getInt")) return 0;
    return answer;
}

// Works as getInt does: without a store, without the Java method or after a throw the answer is
// false, even when defaultValue is true.
bool JNIUtil::getBool(const std::string& key, bool defaultValue, const std::string& classPath) {
    if (!haveJavaVm()) {
        HostStore* store = HostStore::installed();
        return store ? store->getBool(key, defaultValue) : false;
    }
    HostMethod method(classPath, "getBool", "(Ljava/lang/String;Z)Z");
    if (!method) return false;
    JavaString jkey(method.env(), key);
    jboolean answer = method.env()->CallStaticBooleanMethod(
        method.cls(), method.id(), jkey.get(), static_cast<jboolean>(defaultValue ? JNI_TRUE : JNI_FALSE));
    if (method.threw("getBool")) return false;
    return answer != 0;
}

void JNIUtil::saveIntArr(const std::string& key, const int* data, int rows, int columns, const std::string& classPath) {
    // Null data or a bad shape saves nothing, so whatever was stored under the key is left
    // untouched. Past this line rows * columns fits an int.
    if (!data || !validShape("saveIntArr", key, rows, columns)) return;
    if (!haveJavaVm()) {
        if (HostStore* store = HostStore::installed()) store->saveIntArr(key, data, rows, columns);
        return;
    }
    // The signature reads String, int[] (the "[I"), int, int, returning void. The arguments of the
    // call below must keep this order and these types, because JNI does not check variadic
    // arguments.
    HostMethod method(classPath, "saveIntArr", "(Ljava/lang/String;[III)V");
    if (!method) return;
    JNIEnv* env = method.env();
    const jsize count = rows * columns;
    std::vector<jint> buffer(data, data + count);
    JavaString jkey(env, key);
    jintArray array = env->NewIntArray(count);
    if (!array) {
        // A failed NewIntArray leaves an OutOfMemoryError pending; this clears it before the key
        // and class references are released.
        method.threw("saveIntArr");
        engine::log("saveIntArr: no Java array of %d ints for key %s", static_cast<int>(count), key.c_str());
        return;
    }
    env->SetIntArrayRegion(array, 0, count, buffer.data());
    env->CallStaticVoidMethod(method.cls(), method.id(), jkey.get(), array, static_cast<jint>(rows),
                              static_cast<jint>(columns));
    method.threw("saveIntArr");
    env->DeleteLocalRef(array);
}

std::unique_ptr<int[]> JNIUtil::getIntArr(const std::string& key, int rows, int columns, const std::string& classPath) {
    if (!validShape("getIntArr", key, rows, columns)) return nullptr;
    if (!haveJavaVm()) {
        HostStore* store = HostStore::installed();
        if (!store) return nullptr;
        std::optional<std::vector<int>> values = store->getIntArr(key, rows, columns);
        if (!values) {
            engine::log("getIntArr: no array stored under %s", key.c_str());
            return nullptr;
        }
        return copyChecked(key, *values, rows, columns);
    }
    HostMethod method(classPath, "getIntArr", "(Ljava/lang/String;II)[I");
    if (!method) return nullptr;
    JNIEnv* env = method.env();
    JavaString jkey(env, key);
    auto array = static_cast<jintArray>(env->CallStaticObjectMethod(
        method.cls(), method.id(), jkey.get(), static_cast<jint>(rows), static_cast<jint>(columns)));
    // threw() runs first so that the exception is gone before any further JNI call. A null array
    // without an exception is treated the same way, as nothing stored.
    if (method.threw("getIntArr") || !array) {
        if (array) env->DeleteLocalRef(array);
        engine::log("getIntArr: no array stored under %s", key.c_str());
        return nullptr;
    }
    const long length = env->GetArrayLength(array);
    const long expected = static_cast<long>(rows) * columns;
    std::unique_ptr<int[]> result;
    // Checked before copying, because GetIntArrayRegion raises an exception when asked for more
    // elements than the array holds. A longer array is accepted and only its first rows x columns
    // values are read.
    if (length < expected) {
        logShortArray(key, length, expected);
    } else {
        result = std::make_unique<int[]>(expected);
        env->GetIntArrayRegion(array, 0, static_cast<jsize>(expected), reinterpret_cast<jint*>(result.get()));
    }
    // Reached by both branches, so the array reference is dropped for a short array too; result is
    // still null in that case.
    env->DeleteLocalRef(array);
    return result;
}

}  // namespace hexstars
