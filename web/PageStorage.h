#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hexstars::web {

class KeyValueStorage;

// The page's share of the browser storage: every name is kept under one key prefix, and the
// first refused write is reported once (a log line and the page's notice); later refusals are
// silent, as the player has been told.
class PageStorage {
public:
    // Every key this page writes starts with this.
    static constexpr const char* kPrefix = "hexstars/";

    // `storage` outlives this; `onFirstRefusal` shows the notice (may be empty).
    PageStorage(KeyValueStorage& storage, std::function<void()> onFirstRefusal);

    std::optional<std::string> get(const std::string& name);
    // False when the storage refused it; the earlier value stays.
    bool put(const std::string& name, const std::string& value);
    // The names (without the page's prefix) that start with `prefix`.
    std::vector<std::string> names(const std::string& prefix);

private:
    KeyValueStorage& storage_;
    std::function<void()> onFirstRefusal_;
    bool refusalReported_ = false;
};

}  // namespace hexstars::web
