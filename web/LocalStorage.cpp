/*
 * Turns the C functions of the page into the string store interface. Returned texts are owned by
 * PageText, so each is freed on every way out.
 */
#include "web/LocalStorage.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include "web/PageCalls.h"

namespace hexstars::web {

namespace {

// The page allocates its strings with malloc, so they must go back through free; the default
// deleter of unique_ptr would use delete.
struct FreeText {
    void operator()(char* text) const { std::free(text); }
};
using PageText = std::unique_ptr<char, FreeText>;

}  // namespace

std::optional<std::string> LocalStorage::get(const std::string& key) {
    PageText text(hexstars_storage_get(key.c_str()));
    // Null means no such key, while an empty stored value comes back as an empty string; callers
    // can tell the two apart.
    if (!text) return std::nullopt;
    return std::string(text.get());
}

bool LocalStorage::set(const std::string& key, const std::string& value) {
    return hexstars_storage_set(key.c_str(), value.c_str()) != 0;
}

std::vector<std::string> LocalStorage::keys(const std::string& prefix) {
    PageText text(hexstars_storage_keys(prefix.c_str()));
    std::vector<std::string> out;
    // A null list gives no keys; it must be caught before the stream is built from the pointer.
    if (!text) return out;
    std::istringstream lines(text.get());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

}  // namespace hexstars::web
