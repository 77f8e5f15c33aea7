#pragma once

#include <map>
#include <optional>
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

    // The stored text of an entry, and back (none, with `problem` set, for a malformed text).
    static std::string encode(const HostStoreEntry& entry);
    static std::optional<HostStoreEntry> decode(const std::string& key, const std::string& text, std::string& problem);

private:
    void load();
    void write(HostStoreEntry entry);
    const HostStoreEntry* entryOfKind(const std::string& key, HostStoreEntry::Kind kind) const;

    PageStorage& storage_;
    std::map<std::string, HostStoreEntry> entries_;
};

}  // namespace hexstars::web
