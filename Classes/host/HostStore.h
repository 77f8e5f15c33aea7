#pragma once

#include <memory>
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

    // The store the host installed (none until one is).
    static HostStore* installed();
    static void install(std::unique_ptr<HostStore> store);
};

}  // namespace hexstars
