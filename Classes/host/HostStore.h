#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hexstars {

// The host's key/value store as the game sees it: the Android host's Java store, the desktop's
// SQLite store or the tests' in-memory one. Same operations and defaults everywhere.
class HostStore {
public:
    virtual ~HostStore() = default;

    virtual void saveInt(const std::string& key, int value) = 0;
    virtual void saveBool(const std::string& key, bool value) = 0;
    // The stored value, or `defaultValue` when the key was never written.
    virtual int getInt(const std::string& key, int defaultValue) = 0;
    virtual bool getBool(const std::string& key, bool defaultValue) = 0;
    // Stores rows x columns ints, row by row.
    virtual void saveIntArr(const std::string& key, const int* data, int rows, int columns) = 0;
    // The stored array as saved (any length), or none when the key was never written.
    virtual std::optional<std::vector<int>> getIntArr(const std::string& key, int rows, int columns) = 0;
    // Stores `value` unless the stored int is already higher, so a best score only rises
    // whoever else saves it meanwhile. A store shared between processes compares with the value
    // as it stands when the save is kept.
    virtual void saveHighest(const std::string& key, int value) {
        if (value > getInt(key, INT_MIN)) saveInt(key, value);
    }
    // Changes the stored int by `delta` (from `defaultValue` when never written), applied to
    // the value as it stands when the change is kept, so changes of several players add up.
    virtual void addToInt(const std::string& key, int delta, int defaultValue) {
        const std::int64_t sum = static_cast<std::int64_t>(getInt(key, defaultValue)) + delta;
        saveInt(key, static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX)));
    }

    // The store the host installed (none until one is).
    static HostStore* installed();
    // Not owned: the host keeps `store` until it installs another or none.
    static void install(HostStore* store);
};

}  // namespace hexstars
