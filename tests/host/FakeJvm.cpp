/*
 * Stands in for a Java VM, so that native code calling Java through JNI can run in a plain
 * process. The constructor fills the JNI function tables, whose entries forward to the current
 * FakeJvm. Code under test finds a class, then a method, and calls it; the call's arguments are
 * unpacked by the method's signature, recorded and passed to the body given to define. Failed
 * lookups and requested throws set a pending flag, as Java exceptions would, while a dead
 * reference or a function that is not offered ends the program with a message.
 */
#include "tests/host/FakeJvm.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace hexstars::test {

namespace {

// JNI table functions have fixed signatures with no room for an instance, so they reach the fake
// through this pointer. The FakeJvm made last owns it.
FakeJvm* current = nullptr;

// Sits in the table slots the fake does not fill, so an unsupported call stops with a message
// instead of jumping through a null pointer.
[[noreturn]] void unexpectedJniCall() {
    std::fprintf(stderr, "FakeJvm: a JNI function the fake does not offer was called\n");
    std::abort();
}

// Parameter kinds of a JNI signature such as "(Ljava/lang/String;[III)V".
std::vector<char> parameterKinds(const std::string& signature) {
    std::vector<char> kinds;
    // Starts past the opening bracket and stops at the closing one, leaving out the return type:
    // "(Ljava/lang/String;[III)V" gives L, [, I, I.
    for (std::size_t i = 1; i < signature.size() && signature[i] != ')'; ++i) {
        char c = signature[i];
        if (c == 'L') {
            kinds.push_back('L');
            // Lands on the semicolon; the loop's own step then moves past it.
            i = signature.find(';', i);
        } else if (c == '[') {
            kinds.push_back('[');
            // Steps over one element letter, which fits arrays of primitives such as [I.
            ++i;
        } else {
            kinds.push_back(c);
        }
    }
    return kinds;
}

}  // namespace

// The functions placed in the tables. They are static because a slot holds a plain function
// pointer.
struct FakeJvmTable {
    // Reports the thread as attached whatever version is asked for.
    static jint GetEnv(JavaVM*, void** penv, jint) {
        *penv = &current->env_;
        return JNI_OK;
    }
    static jint AttachCurrentThread(JavaVM*, void** penv, void*) {
        *penv = &current->env_;
        return JNI_OK;
    }
    static jclass FindClass(JNIEnv*, const char* name) { return current->findClass(name); }
    static jmethodID GetStaticMethodID(JNIEnv*, jclass cls, const char* name, const char* sig) {
        return current->findMethod(cls, name, sig);
    }
    static jboolean ExceptionCheck(JNIEnv*) { return current->pending_ ? JNI_TRUE : JNI_FALSE; }
    // Makes a new live reference on each call while an exception is pending. The flag stays up
    // until ExceptionClear, as in JNI.
    static jthrowable ExceptionOccurred(JNIEnv*) {
        if (!current->pending_) return nullptr;
        return static_cast<jthrowable>(current->make({FakeJvm::Object::Kind::Class, "java/lang/Exception", {}}));
    }
    static void ExceptionClear(JNIEnv*) { current->pending_ = false; }
    static void ExceptionDescribe(JNIEnv*) {}
    static void DeleteLocalRef(JNIEnv*, jobject ref) { current->deleteRef(ref); }
    static jstring NewStringUTF(JNIEnv*, const char* text) {
        return static_cast<jstring>(current->make({FakeJvm::Object::Kind::String, text, {}}));
    }
    static jintArray NewIntArray(JNIEnv*, jsize length) {
        return static_cast<jintArray>(
            current->make({FakeJvm::Object::Kind::Ints, "", std::vector<int>(static_cast<std::size_t>(length))}));
    }
    static void SetIntArrayRegion(JNIEnv*, jintArray array, jsize start, jsize length, const jint* values) {
        FakeJvm::Object* object = current->resolve(array);
        // The checked at() throws std::out_of_range for a region past the array's end, rather than
        // writing outside it.
        for (jsize i = 0; i < length; ++i) object->values.at(static_cast<std::size_t>(start + i)) = values[i];
    }
    static jsize GetArrayLength(JNIEnv*, jarray array) {
        return static_cast<jsize>(current->resolve(array)->values.size());
    }
    static void GetIntArrayRegion(JNIEnv*, jintArray array, jsize start, jsize length, jint* out) {
        FakeJvm::Object* object = current->resolve(array);
        for (jsize i = 0; i < length; ++i) out[i] = object->values.at(static_cast<std::size_t>(start + i));
    }
    // The C++ wrappers in jni.h, such as CallStaticVoidMethod, pack their arguments into a va_list
    // and call these V forms, so the forms with an ellipsis need no entry.
    static void CallStaticVoidMethodV(JNIEnv*, jclass, jmethodID id, va_list args) { current->invoke(id, args); }
    static jint CallStaticIntMethodV(JNIEnv*, jclass, jmethodID id, va_list args) {
        return current->invoke(id, args).number;
    }
    static jboolean CallStaticBooleanMethodV(JNIEnv*, jclass, jmethodID id, va_list args) {
        return current->invoke(id, args).flag ? JNI_TRUE : JNI_FALSE;
    }
    static jobject CallStaticObjectMethodV(JNIEnv*, jclass, jmethodID id, va_list args) {
        FakeJvm::Value result = current->invoke(id, args);
        // Int arrays are the one kind of object result turned into a reference; other kinds reach
        // the caller as null.
        if (result.kind != FakeJvm::Value::Kind::Ints) return nullptr;
        return current->make({FakeJvm::Object::Kind::Ints, "", result.values});
    }
};

FakeJvm::FakeJvm() {
    current = this;
    // Treats the table as a row of pointers and fills it all with the aborting function first. The
    // offered functions must be set after this loop, or it would overwrite them.
    auto** slots = reinterpret_cast<void**>(&envTable_);
    for (std::size_t i = 0; i < sizeof(envTable_) / sizeof(void*); ++i) {
        slots[i] = reinterpret_cast<void*>(&unexpectedJniCall);
    }
    envTable_.FindClass = &FakeJvmTable::FindClass;
    envTable_.GetStaticMethodID = &FakeJvmTable::GetStaticMethodID;
    envTable_.ExceptionCheck = &FakeJvmTable::ExceptionCheck;
    envTable_.ExceptionOccurred = &FakeJvmTable::ExceptionOccurred;
    envTable_.ExceptionClear = &FakeJvmTable::ExceptionClear;
    envTable_.ExceptionDescribe = &FakeJvmTable::ExceptionDescribe;
    envTable_.DeleteLocalRef = &FakeJvmTable::DeleteLocalRef;
    envTable_.NewStringUTF = &FakeJvmTable::NewStringUTF;
    envTable_.NewIntArray = &FakeJvmTable::NewIntArray;
    envTable_.SetIntArrayRegion = &FakeJvmTable::SetIntArrayRegion;
    envTable_.GetArrayLength = &FakeJvmTable::GetArrayLength;
    envTable_.GetIntArrayRegion = &FakeJvmTable::GetIntArrayRegion;
    envTable_.CallStaticVoidMethodV = &FakeJvmTable::CallStaticVoidMethodV;
    envTable_.CallStaticIntMethodV = &FakeJvmTable::CallStaticIntMethodV;
    envTable_.CallStaticBooleanMethodV = &FakeJvmTable::CallStaticBooleanMethodV;
    envTable_.CallStaticObjectMethodV = &FakeJvmTable::CallStaticObjectMethodV;
    env_.functions = &envTable_;

    // Same scheme for the VM table: apart from GetEnv and AttachCurrentThread, its functions abort
    // when called, DetachCurrentThread among them.
    auto** vmSlots = reinterpret_cast<void**>(&vmTable_);
    for (std::size_t i = 0; i < sizeof(vmTable_) / sizeof(void*); ++i) {
        vmSlots[i] = reinterpret_cast<void*>(&unexpectedJniCall);
    }
    vmTable_.reserved0 = nullptr;
    vmTable_.reserved1 = nullptr;
    vmTable_.reserved2 = nullptr;
    vmTable_.GetEnv = &FakeJvmTable::GetEnv;
    vmTable_.AttachCurrentThread = &FakeJvmTable::AttachCurrentThread;
    vm_.functions = &vmTable_;
}

FakeJvm::~FakeJvm() {
    // A fake made later may have taken over the pointer; ending an older one must not cut that one
    // off.
    if (current == this) current = nullptr;
}

// Defining a method also makes its class findable. If the same path, name and signature are
// defined twice, findMethod meets the earlier entry first and uses it.
void FakeJvm::define(const std::string& classPath, const std::string& method, const std::string& signature,
                     Method body) {
    classes_.insert(classPath);
    methods_.push_back({classPath, method, signature, std::move(body)});
}

// The reference handed out is the stored object's own address, so objects_ must not move its
// elements while references are in use.
jobject FakeJvm::make(Object object) {
    objects_.push_back(std::move(object));
    auto ref = reinterpret_cast<jobject>(&objects_.back());
    live_.insert(ref);
    return ref;
}

// Turns a reference back into its object. Null, deleted and foreign references all abort, so
// callers need not check the result.
FakeJvm::Object* FakeJvm::resolve(jobject ref) {
    if (!ref || !live_.count(ref)) {
        std::fprintf(stderr, "FakeJvm: use of a reference that is not live\n");
        std::abort();
    }
    return reinterpret_cast<Object*>(ref);
}

// Null is accepted, as JNI allows. The object itself stays in objects_; just its reference stops
// being live, which is how a later use or second deletion is noticed.
void FakeJvm::deleteRef(jobject ref) {
    if (!ref) return;
    if (!live_.erase(ref)) {
        std::fprintf(stderr, "FakeJvm: a local reference was deleted twice\n");
        std::abort();
    }
}

// Each successful call makes a new reference, even for a class found before, and each one is
// deleted on its own.
jclass FakeJvm::findClass(const char* path) {
    if (!classes_.count(path)) {
        pending_ = true;  // NoClassDefFoundError
        return nullptr;
    }
    return static_cast<jclass>(make({Object::Kind::Class, path, {}}));
}

jmethodID FakeJvm::findMethod(jclass cls, const char* name, const char* signature) {
    // Counts failed lookups as well as successful ones.
    ++lookups_;
    const std::string& classPath = resolve(cls)->text;
    for (MethodEntry& entry : methods_) {
        if (entry.classPath == classPath && entry.name == name && entry.signature == signature) {
            // The method ID is the entry's address, which invoke casts back; the entry has to stay
            // in place as long as the ID is used.
            return reinterpret_cast<jmethodID>(&entry);
        }
    }
    pending_ = true;  // NoSuchMethodError
    return nullptr;
}

// Pulls the arguments off the list in signature order. A va_list carries no types, so the caller
// must have passed just what the signature says.
FakeJvm::Value FakeJvm::invoke(jmethodID id, va_list args) {
    auto* entry = reinterpret_cast<MethodEntry*>(id);
    std::vector<Value> arguments;
    for (char kind : parameterKinds(entry->signature)) {
        Value value;
        switch (kind) {
            case 'L': {
                jobject ref = va_arg(args, jobject);
                value.kind = ref ? Value::Kind::String : Value::Kind::Null;
                // Copies the text of whatever object was passed: a class reference, for example,
                // arrives as a string holding its path.
                if (ref) value.text = resolve(ref)->text;
                break;
            }
            case '[': {
                jobject ref = va_arg(args, jobject);
                value.kind = ref ? Value::Kind::Ints : Value::Kind::Null;
                if (ref) value.values = resolve(ref)->values;
                break;
            }
            case 'Z':
                value.kind = Value::Kind::Bool;
                // A jboolean passed through an ellipsis is promoted to int, so it has to be read
                // back as one.
                value.flag = va_arg(args, int) != 0;
                break;
            // Other letters are read as a jint, so signatures used here must keep to parameters
            // that travel as an int.
            default:
                value.kind = Value::Kind::Int;
                value.number = va_arg(args, jint);
                break;
        }
        arguments.push_back(std::move(value));
    }
    // Recorded before the throw check, so a call that throws is listed too.
    calls_.push_back({entry->classPath, entry->name, arguments});
    // Works once: the flag is dropped, the exception becomes pending and the body is not run. The
    // caller gets a default Value, as JNI results mean nothing while an exception is pending.
    if (throwNext_) {
        throwNext_ = false;
        pending_ = true;
        return {};
    }
    return entry->body(arguments);
}

}  // namespace hexstars::test
