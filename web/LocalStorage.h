#pragma once

#include "web/KeyValueStorage.h"

namespace hexstars::web {

// The browser's localStorage, through the page's functions. Where the page may not use it (a
// privacy setting, a sandboxed frame) reads find nothing and writes are refused.
class LocalStorage final : public KeyValueStorage {
public:
    std::optional<std::string> get(const std::string& key) override;
    bool set(const std::string& key, const std::string& value) override;
    std::vector<std::string> keys(const std::string& prefix) override;
};

}  // namespace hexstars::web
