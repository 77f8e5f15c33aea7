#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/host/HostStore.h"

namespace hexstars::test {

// One call that reached the in-memory host store, in the notation of the store tool:
// method "saveInt", "saveBool", "getInt", "getBool", "saveIntArr" or "getIntArr"; value is the
// written value ("%d", "true"/"false", "ROWSxCOLS") or, for reads, the default passed in
// ("ROWSxCOLS" for getIntArr).
struct HostCall {
    std::string method;
    std::string key;
    std::string value;
    bool operator==(const HostCall&) const = default;
};

// The host store of the tests: values in memory, every call recorded in order. A key keeps
// the kind it was written with; a read of another kind gives the default, as a typed host would.
// "Lacks methods" mode stands for a host without the store methods: calls are neither recorded
// nor stored, reads give false, 0 or no array.
class MemoryHostStore : public HostStore {
public:
    enum class Kind { Int, Bool, Ints };

    void saveInt(const std::string& key, int value) override;
    void saveBool(const std::string& key, bool value) override;
    int getInt(const std::string& key, int defaultValue) override;
    bool getBool(const std::string& key, bool defaultValue) override;
    void saveIntArr(const std::string& key, const int* data, int rows, int columns) override;
    std::optional<std::vector<int>> getIntArr(const std::string& key, int rows, int columns) override;

    // Test set-up: values put in directly, not recorded as calls. An array may have any length.
    void putInt(const std::string& key, int value);
    void putBool(const std::string& key, bool value);
    void putInts(const std::string& key, std::vector<int> values);
    void erase(const std::string& key);

    // What is stored now; none when the key is absent or holds another kind.
    std::optional<int> intValue(const std::string& key) const;
    std::optional<bool> boolValue(const std::string& key) const;
    std::optional<std::vector<int>> intsValue(const std::string& key) const;
    std::optional<Kind> kindOf(const std::string& key) const;
    std::vector<std::string> keys() const;

    // Every recorded call, oldest first.
    const std::vector<HostCall>& calls() const { return calls_; }
    // Only the save calls, oldest first.
    std::vector<HostCall> writes() const;
    // Recorded calls of one method name, oldest first.
    std::vector<HostCall> callsOf(const std::string& method) const;
    void clearCalls() { calls_.clear(); }

    void setLacksMethods(bool lacks) { lacksMethods_ = lacks; }
    bool lacksMethods() const { return lacksMethods_; }

private:
    struct Entry {
        Kind kind = Kind::Int;
        int number = 0;
        bool flag = false;
        std::vector<int> values;
    };
    const Entry* find(const std::string& key, Kind kind) const;
    void record(const char* method, const std::string& key, std::string value);

    std::map<std::string, Entry> entries_;
    std::vector<HostCall> calls_;
    bool lacksMethods_ = false;
};

}  // namespace hexstars::test
