#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hexstars::web {

// A synchronous string store: the browser's localStorage in the page, a map in the tests.
class KeyValueStorage {
public:
    virtual ~KeyValueStorage() = default;

    // The value under `key`, or none.
    virtual std::optional<std::string> get(const std::string& key) = 0;
    // False when the storage refused the value (full, or not available to this page); the
    // value stored before stays as it was.
    virtual bool set(const std::string& key, const std::string& value) = 0;
    // Every stored key that starts with `prefix`.
    virtual std::vector<std::string> keys(const std::string& prefix) = 0;
};

}  // namespace hexstars::web
