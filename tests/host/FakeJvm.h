#pragma once

#include <jni.h>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace hexstars::test {

// A Java VM stand-in for the JNI paths: a function table answering exactly the calls the
// store and bridge make, static methods registered per class path, and a count of the local
// references handed out and deleted. Any other JNI function aborts the test.
class FakeJvm {
public:
    // An argument or result of a fake static method: int, bool, string or int array.
    struct Value {
        enum class Kind { None, Int, Bool, String, Ints, Null } kind = Kind::None;
        int number = 0;
        bool flag = false;
        std::string text;
        std::vector<int> values;
    };
    using Method = std::function<Value(const std::vector<Value>& arguments)>;

    struct Call {
        std::string classPath;
        std::string method;
        std::vector<Value> arguments;
    };

    FakeJvm();
    ~FakeJvm();
    FakeJvm(const FakeJvm&) = delete;
    FakeJvm& operator=(const FakeJvm&) = delete;

    // Makes `method` with JNI `signature` exist on `classPath`.
    void define(const std::string& classPath, const std::string& method, const std::string& signature, Method body);
    // The next call of any method throws (leaves a pending exception).
    void throwOnNextCall() { throwNext_ = true; }

    JavaVM* vm() { return &vm_; }
    const std::vector<Call>& calls() const { return calls_; }
    // Local references handed out and not yet deleted.
    int liveLocalRefs() const { return static_cast<int>(live_.size()); }
    // Method lookups made (one per store or bridge call).
    int lookups() const { return lookups_; }
    bool exceptionPending() const { return pending_; }

    // Used by the function table.
    struct Object {
        enum class Kind { Class, String, Ints } kind;
        std::string text;
        std::vector<int> values;
    };
    struct MethodEntry {
        std::string classPath;
        std::string name;
        std::string signature;
        Method body;
    };
    jobject make(Object object);
    Object* resolve(jobject ref);
    void deleteRef(jobject ref);
    jclass findClass(const char* path);
    jmethodID findMethod(jclass cls, const char* name, const char* signature);
    Value invoke(jmethodID id, va_list args);
    void setPending(bool pending) { pending_ = pending; }

private:
    JNINativeInterface_ envTable_{};
    JNIInvokeInterface_ vmTable_{};
    JNIEnv env_{};
    JavaVM vm_{};
    std::deque<Object> objects_;
    std::set<jobject> live_;
    std::deque<MethodEntry> methods_;
    std::set<std::string> classes_;
    std::vector<Call> calls_;
    int lookups_ = 0;
    bool pending_ = false;
    bool throwNext_ = false;

    friend struct FakeJvmTable;
};

}  // namespace hexstars::test
