#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hexstars {

// One stored key of a host store and its value, as the hosts' tooling and state lines list it.
struct HostStoreEntry {
    enum class Kind { Int, Bool, Ints };

    std::string key;
    Kind kind = Kind::Int;
    int value = 0;          // Int: the value; Bool: 0 or 1
    int rows = 0;           // Ints only
    int columns = 0;        // Ints only
    std::vector<int> ints;  // Ints only: rows x columns values, row by row

    // "int", "bool" or "ints".
    static const char* kindName(Kind kind) {
        switch (kind) {
        case Kind::Int:
            return "int";
        case Kind::Bool:
            return "bool";
        case Kind::Ints:
            return "ints";
        }
        return "int";
    }

    static std::optional<Kind> kindFromName(std::string_view name) {
        for (Kind kind : {Kind::Int, Kind::Bool, Kind::Ints}) {
            if (name == kindName(kind)) return kind;
        }
        return std::nullopt;
    }
};

}  // namespace hexstars
