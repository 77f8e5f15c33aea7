/*
 * Puts the page's key prefix on each name going into the browser storage and cuts it off names
 * coming out, so callers deal in bare names. A refused write returns false every time, but is
 * logged and passed to the callback only once per object.
 */
#include "web/PageStorage.h"

#include <utility>

#include "engine/base/Log.h"
#include "web/KeyValueStorage.h"

namespace hexstars::web {

PageStorage::PageStorage(KeyValueStorage& storage, std::function<void()> onFirstRefusal)
    : storage_(storage), onFirstRefusal_(std::move(onFirstRefusal)) {}

std::optional<std::string> PageStorage::get(const std::string& name) { return storage_.get(kPrefix + name); }

bool PageStorage::put(const std::string& name, const std::string& value) {
    if (storage_.set(kPrefix + name, value)) return true;
    if (refusalReported_) return false;
    refusalReported_ = true;
    engine::warn("web storage: the browser refused to store '%s' (full or not available); earlier values are kept, "
                "newer ones last only until the page closes",
                name.c_str());
    if (onFirstRefusal_) onFirstRefusal_();
    return false;
}

std::vector<std::string> PageStorage::names(const std::string& prefix) {
    const std::string full = kPrefix + prefix;
    std::vector<std::string> out;
    // Only kPrefix is cut, the asked-for prefix stays: "hexstars/host/a" comes back as "host/a".
    for (const std::string& key : storage_.keys(full)) out.push_back(key.substr(std::string(kPrefix).size()));
    return out;
}

}  // namespace hexstars::web
