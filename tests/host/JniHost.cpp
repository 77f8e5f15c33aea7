/*
 * Registers the store and bridge methods on a FakeJvm as lambdas that work on the maps and the
 * flag of this JniHost. Saves write into the maps and reads look there first, falling back to the
 * default passed as an argument. Because the lambdas hold this object's address, it must stay in
 * place and alive as long as the VM may call them.
 */
#include "tests/host/JniHost.h"

#include <algorithm>

namespace hexstars::test {

namespace {
FakeJvm::Value number(int n) {
    FakeJvm::Value v;
    v.kind = FakeJvm::Value::Kind::Int;
    v.number = n;
    return v;
}
FakeJvm::Value flag(bool b) {
    FakeJvm::Value v;
    v.kind = FakeJvm::Value::Kind::Bool;
    v.flag = b;
    return v;
}
}  // namespace

JniHost::JniHost(FakeJvm& jvm, const std::string& storeClass, const std::string& bridgeClass,
                 const std::vector<std::string>& missing) {
    auto define = [&](const std::string& cls, const std::string& name, const std::string& sig, FakeJvm::Method body) {
        // A withheld method is replaced by an unrelated one, so the class still has something
        // defined on it while a lookup of the real name finds nothing.
        if (std::find(missing.begin(), missing.end(), name) != missing.end()) {
            jvm.define(cls, "unrelated", "()V", [](const auto&) { return FakeJvm::Value{}; });
            return;
        }
        jvm.define(cls, name, sig, std::move(body));
    };
    using Args = std::vector<FakeJvm::Value>;
    define(storeClass, "saveInt", "(Ljava/lang/String;I)V", [this](const Args& a) {
        ints[a[0].text] = a[1].number;
        return FakeJvm::Value{};
    });
    define(storeClass, "saveBool", "(Ljava/lang/String;Z)V", [this](const Args& a) {
        bools[a[0].text] = a[1].flag;
        return FakeJvm::Value{};
    });
    // An unwritten key returns the caller's default: with nothing stored, getInt("score", -1)
    // gives -1.
    define(storeClass, "getInt", "(Ljava/lang/String;I)I", [this](const Args& a) {
        auto it = ints.find(a[0].text);
        return number(it == ints.end() ? a[1].number : it->second);
    });
    define(storeClass, "getBool", "(Ljava/lang/String;Z)Z", [this](const Args& a) {
        auto it = bools.find(a[0].text);
        return flag(it == bools.end() ? a[1].flag : it->second);
    });
    // Only the values are kept. The two dimensions in a[2] and a[3] are ignored, so checking the
    // length is left to the reader of the array.
    define(storeClass, "saveIntArr", "(Ljava/lang/String;[III)V", [this](const Args& a) {
        arrays[a[0].text] = a[1].values;
        return FakeJvm::Value{};
    });
    define(storeClass, "getIntArr", "(Ljava/lang/String;II)[I", [this](const Args& a) {
        // A prepared answer wins over the stored array, even when its kind is Null.
        if (auto answer = arrayAnswers.find(a[0].text); answer != arrayAnswers.end()) return answer->second;
        FakeJvm::Value v;
        auto it = arrays.find(a[0].text);
        if (it == arrays.end()) {
            // A key never saved yields a null array, not an empty one; callers must cope with
            // both.
            v.kind = FakeJvm::Value::Kind::Null;
            return v;
        }
        v.kind = FakeJvm::Value::Kind::Ints;
        v.values = it->second;
        return v;
    });
    for (const char* action : {"moreGame", "about", "exitGame"}) {
        define(bridgeClass, action, "()V", [](const Args&) { return FakeJvm::Value{}; });
    }
    // Reads the flag on each call, so a test can change musicOn after construction.
    define(bridgeClass, "isJniMusicOpen", "()Z", [this](const Args&) { return flag(musicOn); });
}

}  // namespace hexstars::test
