/*
 * Drives JNIUtil through JavaHostStore and engine::Jni into a FakeJvm, where a JniHost plays the
 * Java side. Tests look at both ends: the value JNIUtil returns, and the recorded calls or the
 * maps in JniHost. The fixture hands the VM to engine::Jni before each test and, after it, checks
 * that no local reference or pending exception is left. Derived fixtures choose whether the host
 * has its methods, lacks them, or lives on another class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <ostream>

#include "Classes/host/Globals.h"
#include "Classes/host/HostStore.h"
#include "Classes/host/JNIUtil.h"
#include "engine/base/Log.h"
#include "engine/platform/Jni.h"
#include "jni/JavaHostStore.h"
#include "tests/host/FakeJvm.h"
#include "tests/host/JniHost.h"

namespace hexstars::test {
namespace {

using Kind = FakeJvm::Value::Kind;

std::vector<int> board() {
    std::vector<int> cells(110);
    for (int i = 0; i < 110; ++i) cells[i] = i % 6;
    return cells;
}

class JNIUtilOverJni : public ::testing::Test {
protected:
    void SetUp() override {
        HostStore::install(&store);
        engine::LogBuffer::shared().clear();
        engine::LogBuffer::shared().setEcho(false);
        engine::Jni::setJavaVM(jvm.vm());
    }
    // Detaches the VM and the store while both members are still alive, then applies the two leak
    // checks to every test built on this fixture, including those that make a call fail.
    void TearDown() override {
        engine::Jni::setJavaVM(nullptr);
        HostStore::install(nullptr);
        EXPECT_EQ(jvm.liveLocalRefs(), 0) << "a local reference outlived the call";
        EXPECT_FALSE(jvm.exceptionPending()) << "a Java exception was left pending";
    }
    // Counts matching lines, adding 0 or 1 for each, so a text repeated within one line still
    // counts once.
    static int logLinesWith(const std::string& text) {
        int n = 0;
        for (const std::string& line : engine::LogBuffer::shared().lines()) n += line.find(text) != std::string::npos;
        return n;
    }

    // The VM is a member of the base class, so it is already constructed when a derived fixture's
    // JniHost registers its methods on it.
    FakeJvm jvm;
    JavaHostStore store{JNICLASSPATH};
};

class WithFullHost : public JNIUtilOverJni {
protected:
    JniHost host{jvm, JNICLASSPATH, BRIDGECLASSPATH};
};

TEST_F(WithFullHost, BoardRoundTripsCellForCellInRowOrder) {
    const std::vector<int> saved = board();
    JNIUtil::saveIntArr("currMap", saved.data(), 10, 11, JNICLASSPATH);

    // Stops the test unless exactly one call was recorded, since the next line reads element 0.
    ASSERT_EQ(jvm.calls().size(), 1u);
    const FakeJvm::Call& call = jvm.calls()[0];
    EXPECT_EQ(call.classPath, JNICLASSPATH);
    EXPECT_EQ(call.method, "saveIntArr");
    EXPECT_EQ(call.arguments[0].text, "currMap");
    // The board crosses as one flat array in the caller's order, with the two dimensions as
    // separate arguments after it.
    EXPECT_EQ(call.arguments[1].values, saved);
    EXPECT_EQ(call.arguments[2].number, 10);
    EXPECT_EQ(call.arguments[3].number, 11);

    std::unique_ptr<int[]> read = JNIUtil::getIntArr("currMap", 10, 11, JNICLASSPATH);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::vector<int>(read.get(), read.get() + 110), saved);
}

TEST_F(WithFullHost, ScalarsPassKeyAndValueOrDefault) {
    JNIUtil::saveInt("maxScore", 4321, JNICLASSPATH);
    JNIUtil::saveBool("haveMap", true, JNICLASSPATH);
    EXPECT_EQ(host.ints["maxScore"], 4321);
    EXPECT_TRUE(host.bools["haveMap"]);
    EXPECT_EQ(JNIUtil::getInt("maxScore", 0, JNICLASSPATH), 4321);
    EXPECT_TRUE(JNIUtil::getBool("haveMap", false, JNICLASSPATH));

    // This reference points into the VM's call list, so no further JNI call may be made while it
    // is in use: appending could move the elements.
    const FakeJvm::Call& read = jvm.calls().back();
    EXPECT_EQ(read.method, "getBool");
    EXPECT_EQ(read.arguments[0].text, "haveMap");
    EXPECT_FALSE(read.arguments[1].flag) << "the default is passed to the host";
}

TEST_F(WithFullHost, UnwrittenKeysGiveTheDefaultPassedIn) {
    // The defaults differ between keys, so a constant answer of 0 or -1 could not pass for all
    // three.
    const std::pair<const char*, int> cases[] = {{"guanKa", -1}, {"score", -1}, {"maxScore", 0}};
    for (const auto& [key, fallback] : cases) {
        EXPECT_EQ(JNIUtil::getInt(key, fallback, JNICLASSPATH), fallback) << key;
    }
    EXPECT_TRUE(JNIUtil::getBool("isFirst", true, JNICLASSPATH));
}

TEST_F(WithFullHost, EveryCallLooksTheMethodUpAgain) {
    JNIUtil::getInt("maxScore", 0, JNICLASSPATH);
    JNIUtil::getInt("maxScore", 0, JNICLASSPATH);
    JNIUtil::saveInt("maxScore", 1, JNICLASSPATH);
    // Two identical reads and one write make three lookups; a cached method id for getInt would
    // give two.
    EXPECT_EQ(jvm.lookups(), 3);
}

// One answer the host may give for a board of 110 cells. The length sets how many ints the answer
// holds, and givesArray says whether JNIUtil should return an array for it. The stream operator
// lets a failing case print its name.
struct ArrayAnswerCase {
    const char* name;
    Kind kind;
    int length;
    bool givesArray;
    friend std::ostream& operator<<(std::ostream& out, const ArrayAnswerCase& c) { return out << c.name; }
};

class GetIntArrAnswer : public WithFullHost, public ::testing::WithParamInterface<ArrayAnswerCase> {};

TEST_P(GetIntArrAnswer, ChecksTheReturnedArrayBeforeCopying) {
    const ArrayAnswerCase& c = GetParam();
    FakeJvm::Value answer;
    answer.kind = c.kind;
    answer.values.resize(static_cast<std::size_t>(c.length));
    // Fills 1, 2, 3 and so on, so in a long enough answer index 109 holds 110 and the checks below
    // can tell first and last cell apart.
    std::iota(answer.values.begin(), answer.values.end(), 1);
    // An entry here overrides whatever array is stored, which is how the test makes the host
    // answer null or a wrong length.
    host.arrayAnswers["currMap"] = answer;

    std::unique_ptr<int[]> read = JNIUtil::getIntArr("currMap", 10, 11, JNICLASSPATH);

    EXPECT_EQ(static_cast<bool>(read), c.givesArray);
    if (read) {
        EXPECT_EQ(read[0], 1);
        EXPECT_EQ(read[109], 110);
        EXPECT_EQ(logLinesWith("getIntArr"), 0);
    } else {
        EXPECT_EQ(logLinesWith("getIntArr"), 1) << "one line says why there is no array";
    }
}

// The boundary is 10 * 11 = 110: 109 is refused and 110 accepted, while 200 also passes because
// extra values at the end are tolerated.
INSTANTIATE_TEST_SUITE_P(Answers, GetIntArrAnswer,
                         ::testing::Values(ArrayAnswerCase{"null", Kind::Null, 0, false},
                                           ArrayAnswerCase{"empty", Kind::Ints, 0, false},
                                           ArrayAnswerCase{"oneShort", Kind::Ints, 109, false},
                                           ArrayAnswerCase{"exact", Kind::Ints, 110, true},
                                           ArrayAnswerCase{"longer", Kind::Ints, 200, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers a zero dimension, a null source and a negative dimension. The two saves return nothing,
// so the empty call list is the proof that they stopped early.
TEST_F(WithFullHost, BadShapesAreRefusedWithoutCallingTheHost) {
    const int cells[4] = {1, 2, 3, 4};
    JNIUtil::saveIntArr("currMap", cells, 0, 4, JNICLASSPATH);
    JNIUtil::saveIntArr("currMap", nullptr, 2, 2, JNICLASSPATH);
    EXPECT_FALSE(JNIUtil::getIntArr("currMap", -1, 11, JNICLASSPATH));
    EXPECT_TRUE(jvm.calls().empty());
}

TEST_F(WithFullHost, AThrowingHostMethodGivesTheFallbackAndClearsTheException) {
    host.ints["maxScore"] = 99;
    jvm.throwOnNextCall();
    // Three numbers keep the outcomes apart: 99 is stored, 5 is the default, and 0 is the fallback
    // after an exception.
    EXPECT_EQ(JNIUtil::getInt("maxScore", 5, JNICLASSPATH), 0);
    // throwOnNextCall covers a single call, and a pending exception left by it would spoil this
    // one.
    EXPECT_EQ(JNIUtil::getInt("maxScore", 5, JNICLASSPATH), 99) << "the next call works again";
}

class WithoutHostMethods : public JNIUtilOverJni, public ::testing::WithParamInterface<std::string> {};

TEST_P(WithoutHostMethods, ReadsGiveFixedFallbacksNotTheDefault) {
    const std::string missingClass = GetParam();
    // An empty parameter puts the store methods on a different class, so the class lookup fails.
    // Otherwise the class is there but its six methods are withheld, so the method lookup fails.
    // Both must look the same to the caller.
    JniHost host(jvm, missingClass.empty() ? "org/example/Elsewhere" : JNICLASSPATH, BRIDGECLASSPATH,
                 missingClass.empty() ? std::vector<std::string>{}
                                      : std::vector<std::string>{"getInt", "getBool", "getIntArr", "saveInt",
                                                                 "saveBool", "saveIntArr"});
    EXPECT_FALSE(JNIUtil::getBool("isFirst", true, JNICLASSPATH));
    EXPECT_EQ(JNIUtil::getInt("guanKa", -1, JNICLASSPATH), 0);
    EXPECT_FALSE(JNIUtil::getIntArr("currMap", 10, 11, JNICLASSPATH));
    const std::vector<int> cells = board();
    JNIUtil::saveIntArr("currMap", cells.data(), 10, 11, JNICLASSPATH);
    JNIUtil::saveInt("maxScore", 1, JNICLASSPATH);
    JNIUtil::saveBool("haveMap", true, JNICLASSPATH);
    EXPECT_TRUE(jvm.calls().empty()) << "nothing reaches the host";
}

// GoogleTest needs a non-empty name for each parameter, so the empty one is shown as Class.
INSTANTIATE_TEST_SUITE_P(Missing, WithoutHostMethods, ::testing::Values(std::string(), std::string("methods")),
                         [](const auto& info) { return info.param.empty() ? std::string("Class") : info.param; });

}  // namespace
}  // namespace hexstars::test
