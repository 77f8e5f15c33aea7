#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Classes/host/HostStore.h"
#include "Classes/host/HostStoreEntry.h"

namespace hexstars::web {

class PageStorage;

// The browser host's store: one page-storage value per key, "host/<key>", holding the value in
// the tooling's notation ("int 5", "bool true", "ints 10x11 v,v,..."). Same operations and
// defaults as the desktop store. Every save writes through at once; a value the browser refuses
// (storage full) stays the one saved before, and this session goes on with the new one. A stored
// value that cannot be read is copied to "damaged/host/<key>" before the game may overwrite it.
// Several tabs share the storage: every read takes the value as it stands now, whoever wrote
// it, and the best score ("maxScore") is never lowered by a tab that saw an older one.
class StorageHostStore final : public HostStore {
public:
    // The largest int array a save accepts (elements), as on the desktop.
    static constexpr int kMaxInts = 1 << 20;

    // Reads every stored value at once; `storage` outlives the store.
    explicit StorageHostStore(PageStorage& storage);

    void saveInt(const std::string& key, int value) override;
    void saveBool(const std::string& key, bool value) override;
    int getInt(const std::string& key, int defaultValue) override;
    bool getBool(const std::string& key, bool defaultValue) override;
    void saveIntArr(const std::string& key, const int* data, int rows, int columns) override;
    // The stored array with its stored length, whatever shape is asked for.
    std::optional<std::vector<int>> getIntArr(const std::string& key, int rows, int columns) override;

    // Every value, ordered by key.
    std::vector<HostStoreEntry> entries() const;
    // Reads `key` again as it stands in the page storage (another tab wrote it).
    void reload(const std::string& key);

    // The key whose stored value only ever rises.
    static constexpr const char* kBestScoreKey = "maxScore";
    // The page-storage names of the store's values start with this.
    static constexpr const char* kNamePrefix = "host/";

    // The stored text of an entry, and back (none, with `problem` set, for a malformed text).
    static std::string encode(const HostStoreEntry& entry);
    static std::optional<HostStoreEntry> decode(const std::string& key, const std::string& text, std::string& problem);

private:
    void load();
    // The entry as stored now (none when absent or damaged, the damaged text kept aside).
    std::optional<HostStoreEntry> readStored(const std::string& key);
    void write(HostStoreEntry entry);
    const HostStoreEntry* entryOfKind(const std::string& key, HostStoreEntry::Kind kind);

    PageStorage& storage_;
    std::map<std::string, HostStoreEntry> entries_;
    std::set<std::string> unkept_;  // keys whose last save the storage refused
};

}  // namespace hexstars::web
