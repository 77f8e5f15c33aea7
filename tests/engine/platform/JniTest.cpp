/*
 * Tests the JNI lookup helpers without a real Java VM. The fake fills in the few function table
 * entries that the lookups need and records what happens to it: attaching, pending exceptions and
 * clearing them. A test hands the fake to Jni, asks for an environment or a static method, then
 * compares the result, the counters and the log. Jni keeps the VM between calls, so it has to be
 * unset before the fake goes away.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Jni.h"

namespace engine {
namespace {

// A pretend VM with just the calls the lookups make: a thread starts detached, one class and
// one method exist, and failed lookups leave a pending exception as a real VM does.
struct FakeVm {
    // JNI table entries are plain function pointers, so the lambdas below cannot capture anything
    // and reach their state through this pointer. The fake built last is the one they use.
    static FakeVm* current;

    // Value initialisation leaves the entries not assigned below null, so code that starts to use
    // another JNI call needs an entry here first.
    JNIInvokeInterface_ invoke{};
    JNINativeInterface_ native{};
    JavaVM vm{};
    JNIEnv env{};
    bool attached = false;
    int attachCalls = 0;
    bool pendingException = false;
    int exceptionClears = 0;
    int deletedRefs = 0;
    // Only the addresses of these two fields matter: they serve as the class and method handles
    // that the tests compare.
    int knownClass = 1;
    int knownMethod = 2;

    FakeVm() {
        current = this;
        // Reports a detached thread until the attach call has run, which makes the caller go
        // through attaching first.
        invoke.GetEnv = [](JavaVM*, void** out, jint) -> jint {
            if (!current->attached) return JNI_EDETACHED;
            *out = &current->env;
            return JNI_OK;
        };
        invoke.AttachCurrentThread = [](JavaVM*, void** out, void*) -> jint {
            ++current->attachCalls;
            current->attached = true;
            *out = &current->env;
            return JNI_OK;
        };
        native.FindClass = [](JNIEnv*, const char* name) -> jclass {
            if (std::strcmp(name, "org/hexstars/Host") == 0) return reinterpret_cast<jclass>(&current->knownClass);
            current->pendingException = true;
            return nullptr;
        };
        native.GetStaticMethodID = [](JNIEnv*, jclass, const char* name, const char* sig) -> jmethodID {
            if (std::strcmp(name, "getInt") == 0 && std::strcmp(sig, "(Ljava/lang/String;I)I") == 0) {
                return reinterpret_cast<jmethodID>(&current->knownMethod);
            }
            current->pendingException = true;
            return nullptr;
        };
        native.ExceptionCheck = [](JNIEnv*) -> jboolean { return current->pendingException ? JNI_TRUE : JNI_FALSE; };
        native.ExceptionClear = [](JNIEnv*) {
            current->pendingException = false;
            ++current->exceptionClears;
        };
        native.DeleteLocalRef = [](JNIEnv*, jobject) { ++current->deletedRefs; };
        vm.functions = &invoke;
        env.functions = &native;
    }
};

FakeVm* FakeVm::current = nullptr;

class JniTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogBuffer::shared().setEcho(false);
        LogBuffer::shared().clear();
    }
    // A fake is a local of the test body and is already destroyed here, so Jni must not keep its
    // address for the next test.
    void TearDown() override { Jni::setJavaVM(nullptr); }
};

TEST_F(JniTest, WithoutAVmEveryLookupFailsAtOnce) {
    Jni::StaticMethod info;
    EXPECT_EQ(Jni::env(), nullptr);
    EXPECT_FALSE(Jni::findStatic(info, "org/hexstars/Host", "getInt", "(Ljava/lang/String;I)I"));
    EXPECT_EQ(info.env, nullptr);
}

TEST_F(JniTest, GetEnvAttachesTheThreadOnce) {
    FakeVm fake;
    Jni::setJavaVM(&fake.vm);
    EXPECT_EQ(Jni::env(), &fake.env);
    EXPECT_EQ(Jni::env(), &fake.env);
    // The first call finds the thread detached and attaches it; the second gets the environment
    // straight from GetEnv.
    EXPECT_EQ(fake.attachCalls, 1);
}

TEST_F(JniTest, FoundMethodFillsTheInfo) {
    FakeVm fake;
    Jni::setJavaVM(&fake.vm);
    Jni::StaticMethod info;
    ASSERT_TRUE(Jni::findStatic(info, "org/hexstars/Host", "getInt", "(Ljava/lang/String;I)I"));
    EXPECT_EQ(info.env, &fake.env);
    EXPECT_EQ(info.classID.get(), reinterpret_cast<jclass>(&fake.knownClass));
    EXPECT_EQ(info.methodID, reinterpret_cast<jmethodID>(&fake.knownMethod));
}

struct MissingCase {
    const char* name;
    const char* classPath;
    const char* method;
    const char* signature;
    const char* expectedLog;
};

TEST_F(JniTest, MissingClassOrMethodClearsTheExceptionLogsAndFails) {
    // The cases fail at different steps: the first at the class, the other two at the method, once
    // by name and once by signature alone.
    const MissingCase cases[] = {
        {"class", "org/hexstars/Nope", "getInt", "(Ljava/lang/String;I)I", "Jni: class 'org/hexstars/Nope' not found"},
        {"method", "org/hexstars/Host", "getLong", "()J",
         "Jni: static method 'getLong()J' not found on 'org/hexstars/Host'"},
        {"signature", "org/hexstars/Host", "getInt", "()I",
         "Jni: static method 'getInt()I' not found on 'org/hexstars/Host'"},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake for each case starts the counters at zero, so exactly one clear can be
        // expected.
        FakeVm fake;
        Jni::setJavaVM(&fake.vm);
        LogBuffer::shared().clear();
        Jni::StaticMethod info;
        EXPECT_FALSE(Jni::findStatic(info, c.classPath, c.method, c.signature));
        EXPECT_FALSE(fake.pendingException) << "a pending exception would poison the next JNI call";
        EXPECT_EQ(fake.exceptionClears, 1);
        EXPECT_EQ(LogBuffer::shared().lines(), std::vector<std::string>{c.expectedLog});
        // Unset inside the loop because the fake is destroyed at the end of each pass.
        Jni::setJavaVM(nullptr);
    }
}

}  // namespace
}  // namespace engine
