/*
 * Keeps the game's saved values in a map and logs the host calls, so a test can check both what is
 * stored and how it got there. The save and get methods log first, then share the put methods and
 * find() with the test's own set-up and queries, which leave no trace in the log. In the mode
 * without methods the host calls return before logging, while the direct put and value methods
 * still work.
 */
#include "tests/support/MemoryHostStore.h"

#include <cstdio>

namespace hexstars::test {

namespace {
std::string decimal(int value) {
    // The longest int, -2147483648, takes 11 characters and a terminator, so 16 is enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}
std::string shape(int rows, int columns) { return decimal(rows) + "x" + decimal(columns); }
const char* flagText(bool value) { return value ? "true" : "false"; }
}  // namespace

void MemoryHostStore::record(const char* method, const std::string& key, std::string value) {
    calls_.push_back({method, key, std::move(value)});
}

// An entry of another kind is treated like an absent one, so callers need just one null check.
const MemoryHostStore::Entry* MemoryHostStore::find(const std::string& key, Kind kind) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.kind != kind) return nullptr;
    return &it->second;
}

void MemoryHostStore::saveInt(const std::string& key, int value) {
    if (lacksMethods_) return;
    record("saveInt", key, decimal(value));
    putInt(key, value);
}

void MemoryHostStore::saveBool(const std::string& key, bool value) {
    if (lacksMethods_) return;
    record("saveBool", key, flagText(value));
    putBool(key, value);
}

int MemoryHostStore::getInt(const std::string& key, int defaultValue) {
    // Gives 0 here, not defaultValue, unlike a read of an absent key.
    if (lacksMethods_) return 0;
    record("getInt", key, decimal(defaultValue));
    const Entry* entry = find(key, Kind::Int);
    return entry ? entry->number : defaultValue;
}

bool MemoryHostStore::getBool(const std::string& key, bool defaultValue) {
    if (lacksMethods_) return false;
    record("getBool", key, flagText(defaultValue));
    const Entry* entry = find(key, Kind::Bool);
    return entry ? entry->flag : defaultValue;
}

void MemoryHostStore::saveIntArr(const std::string& key, const int* data, int rows, int columns) {
    if (lacksMethods_) return;
    record("saveIntArr", key, shape(rows, columns));
    // Copies rows times columns ints, 6 for a 2 x 3 array, so data must point to at least that
    // many. The cast makes the product a size_t, beyond the limits of int.
    putInts(key, std::vector<int>(data, data + static_cast<std::size_t>(rows) * columns));
}

// The shape is only logged; the stored array comes back at its own length, which may differ from
// rows times columns.
std::optional<std::vector<int>> MemoryHostStore::getIntArr(const std::string& key, int rows, int columns) {
    if (lacksMethods_) return std::nullopt;
    record("getIntArr", key, shape(rows, columns));
    const Entry* entry = find(key, Kind::Ints);
    if (!entry) return std::nullopt;
    return entry->values;
}

// Puts a new Entry in place of the old one, so a key takes the kind of its last write: after a
// later putBool on the same key, getInt gives its default.
void MemoryHostStore::putInt(const std::string& key, int value) {
    Entry entry;
    entry.kind = Kind::Int;
    entry.number = value;
    entries_[key] = std::move(entry);
}

void MemoryHostStore::putBool(const std::string& key, bool value) {
    Entry entry;
    entry.kind = Kind::Bool;
    entry.flag = value;
    entries_[key] = std::move(entry);
}

void MemoryHostStore::putInts(const std::string& key, std::vector<int> values) {
    Entry entry;
    entry.kind = Kind::Ints;
    entry.values = std::move(values);
    entries_[key] = std::move(entry);
}

void MemoryHostStore::erase(const std::string& key) { entries_.erase(key); }

std::optional<int> MemoryHostStore::intValue(const std::string& key) const {
    const Entry* entry = find(key, Kind::Int);
    return entry ? std::optional<int>(entry->number) : std::nullopt;
}

std::optional<bool> MemoryHostStore::boolValue(const std::string& key) const {
    const Entry* entry = find(key, Kind::Bool);
    return entry ? std::optional<bool>(entry->flag) : std::nullopt;
}

std::optional<std::vector<int>> MemoryHostStore::intsValue(const std::string& key) const {
    const Entry* entry = find(key, Kind::Ints);
    return entry ? std::optional<std::vector<int>>(entry->values) : std::nullopt;
}

std::optional<MemoryHostStore::Kind> MemoryHostStore::kindOf(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second.kind;
}

std::vector<std::string> MemoryHostStore::keys() const {
    std::vector<std::string> names;
    for (const auto& [key, entry] : entries_) names.push_back(key);
    return names;
}

std::vector<HostCall> MemoryHostStore::writes() const {
    std::vector<HostCall> found;
    for (const HostCall& call : calls_) {
        // rfind with position 0 matches only at the start: saveInt and saveIntArr pass, getInt
        // does not.
        if (call.method.rfind("save", 0) == 0) found.push_back(call);
    }
    return found;
}

std::vector<HostCall> MemoryHostStore::callsOf(const std::string& method) const {
    std::vector<HostCall> found;
    for (const HostCall& call : calls_) {
        if (call.method == method) found.push_back(call);
    }
    return found;
}

}  // namespace hexstars::test
