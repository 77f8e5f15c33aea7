#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/host/FakeJvm.h"

namespace hexstars::test {

// The host activity's store and the host bridge as Java classes in a FakeJvm, with the
// behaviour the game asks of them. Which methods exist is chosen per test.
class JniHost {
public:
    // Every store method on `storeClass`, every bridge method on `bridgeClass`, except those
    // named in `missing`.
    JniHost(FakeJvm& jvm, const std::string& storeClass, const std::string& bridgeClass,
            const std::vector<std::string>& missing = {});

    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    std::map<std::string, std::vector<int>> arrays;
    // What getIntArr answers for keys listed here instead of the stored array (Null: none).
    std::map<std::string, FakeJvm::Value> arrayAnswers;
    bool musicOn = true;
};

}  // namespace hexstars::test
