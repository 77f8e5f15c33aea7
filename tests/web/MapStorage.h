/*
 * A key-value storage held in a sorted map, with public fields that let a test seed values, read
 * them back and switch on refusal.
 */
#pragma once

#include <map>
#include <string>

#include "web/KeyValueStorage.h"

namespace hexstars::web::test {

// localStorage in memory; `full` makes it refuse every write, as a full browser storage does.
class MapStorage final : public KeyValueStorage {
public:
    std::optional<std::string> get(const std::string& key) override {
        auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    bool set(const std::string& key, const std::string& value) override {
        // Counted before the refusal check, so refused writes count as well.
        ++writes;
        // Returns before touching the map, so the earlier value under the key stays.
        if (full) return false;
        values[key] = value;
        return true;
    }
    std::vector<std::string> keys(const std::string& prefix) override {
        std::vector<std::string> out;
        for (const auto& [key, value] : values) {
            if (key.starts_with(prefix)) out.push_back(key);
        }
        return out;
    }

    std::map<std::string, std::string> values;
    bool full = false;
    int writes = 0;
};

}  // namespace hexstars::web::test
