/*
 * Turns typed values into short texts in page storage and back, with a map of entries in memory
 * beside them. A typed read first refreshes its key from storage, then checks the kind and falls
 * back to the caller's default or none. A save encodes the value, writes it at once and updates
 * the map whether or not the write was accepted. Keys whose write was refused are remembered in
 * unkept_, and reads serve them from the map until a later write succeeds.
 */
#include "web/StorageHostStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "web/PageStorage.h"

namespace hexstars::web {

namespace {

constexpr const char* kHostPrefix = StorageHostStore::kNamePrefix;
constexpr const char* kDamagedPrefix = "damaged/";

using Kind = HostStoreEntry::Kind;

// Takes the whole text or nothing: "12" gives 12, while "12x" fails because the parse stops at the
// x. `out` is left alone on failure.
bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but never clears it, so an old error would make a good number
    // fail. Where long is as narrow as int, errno is the only sign of overflow; where it is wider,
    // the INT_MIN and INT_MAX checks catch it.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool shapeInRange(int rows, int columns) {
    // Widened before multiplying: 65536 x 65536 is compared as 4294967296 and refused, where an
    // int product would overflow.
    return rows >= 0 && columns >= 0 && static_cast<long long>(rows) * columns <= StorageHostStore::kMaxInts;
}

// "ROWSxCOLS v,v,..." into the entry's shape and values.
bool parseInts(const std::string& text, HostStoreEntry& entry) {
    const std::size_t space = text.find(' ');
    const std::string shape = text.substr(0, space);
    const std::size_t cross = shape.find('x');
    if (cross == std::string::npos || !parseInt(shape.substr(0, cross), entry.rows) ||
        !parseInt(shape.substr(cross + 1), entry.columns) || !shapeInRange(entry.rows, entry.columns)) {
        return false;
    }
    const long long count = static_cast<long long>(entry.rows) * entry.columns;
    // An empty array is written as "0x0 " with nothing after the space; the loop then reads no
    // item and the count of 0 matches.
    const std::string values = space == std::string::npos ? "" : text.substr(space + 1);
    std::istringstream in(values);
    for (std::string item; std::getline(in, item, ',');) {
        int value = 0;
        if (!parseInt(item, value)) return false;
        entry.ints.push_back(value);
    }
    // The shape has to agree with the list: "2x3 1,2,3" promises 6 values, holds 3 and is refused.
    return static_cast<long long>(entry.ints.size()) == count;
}

}  // namespace

StorageHostStore::StorageHostStore(PageStorage& storage) : storage_(storage) { load(); }

std::string StorageHostStore::encode(const HostStoreEntry& entry) {
    std::string text = HostStoreEntry::kindName(entry.kind);
    switch (entry.kind) {
    case Kind::Int:
        return text + " " + std::to_string(entry.value);
    case Kind::Bool:
        return text + (entry.value != 0 ? " true" : " false");
    case Kind::Ints:
        // A 2x3 entry becomes "ints 2x3 1,2,3,4,5,6", row and column counts first, which is the
        // form parseInts splits at the space and the x.
        text += " " + std::to_string(entry.rows) + "x" + std::to_string(entry.columns) + " ";
        for (std::size_t i = 0; i < entry.ints.size(); ++i) {
            if (i > 0) text += ',';
            text += std::to_string(entry.ints[i]);
        }
        return text;
    }
    return text;
}

std::optional<HostStoreEntry> StorageHostStore::decode(const std::string& key, const std::string& text,
                                                       std::string& problem) {
    const std::size_t space = text.find(' ');
    const std::optional<Kind> kind = HostStoreEntry::kindFromName(text.substr(0, space));
    // Without a space the whole text is the kind and `rest` is empty, which all three kinds refuse
    // below.
    const std::string rest = space == std::string::npos ? "" : text.substr(space + 1);
    HostStoreEntry entry;
    entry.key = key;
    if (!kind) {
        problem = "no kind (int, bool or ints) at its start";
        return std::nullopt;
    }
    entry.kind = *kind;
    switch (entry.kind) {
    case Kind::Int:
        if (parseInt(rest, entry.value)) return entry;
        problem = "not an int";
        return std::nullopt;
    case Kind::Bool:
        if (rest == "true" || rest == "false") {
            entry.value = rest == "true" ? 1 : 0;
            return entry;
        }
        problem = "not true or false";
        return std::nullopt;
    case Kind::Ints:
        if (parseInts(rest, entry)) return entry;
        problem = "not ROWSxCOLS and as many ints";
        return std::nullopt;
    }
    return std::nullopt;
}

void StorageHostStore::load() {
    // Copies of damaged texts are named "damaged/host/...", which does not start with "host/", so
    // they are not loaded as entries.
    for (const std::string& name : storage_.names(kHostPrefix)) reload(name.substr(std::string(kHostPrefix).size()));
}

std::optional<HostStoreEntry> StorageHostStore::readStored(const std::string& key) {
    const std::string name = kHostPrefix + key;
    const std::optional<std::string> text = storage_.get(name);
    if (!text) return std::nullopt;
    std::string problem;
    if (std::optional<HostStoreEntry> entry = decode(key, *text, problem)) return entry;
    // Kept aside once per damaged text, not again on every read.
    if (storage_.get(kDamagedPrefix + name) == text) return std::nullopt;
    // There is one copy per key, so a different damaged text later replaces it. If the copy is
    // refused, the next read tries and warns again.
    const bool keptAside = storage_.put(kDamagedPrefix + name, *text);
    engine::warn("host store: the stored \"%s\" is damaged (%s); %s, using the default", key.c_str(), problem.c_str(),
                keptAside ? "kept a copy under damaged/" : "no copy could be kept");
    return std::nullopt;
}

void StorageHostStore::reload(const std::string& key) {
    // A value the storage refused lives on in this session only; the stored one is older.
    if (unkept_.contains(key)) return;
    std::optional<HostStoreEntry> stored = readStored(key);
    if (stored) {
        entries_[key] = std::move(*stored);
    } else if (!storage_.get(kHostPrefix + key)) {
        // Erased only when the key is gone from storage. A damaged text also yields no entry, but
        // it is still there, so a value already in memory stays.
        entries_.erase(key);
    }
}

void StorageHostStore::write(HostStoreEntry entry) {
    if (storage_.put(kHostPrefix + entry.key, encode(entry))) {
        // An accepted write makes storage current again, so reload() may go back to reading this
        // key from it.
        unkept_.erase(entry.key);
    } else {
        unkept_.insert(entry.key);
    }
    entries_[entry.key] = std::move(entry);
}

// The pointer leads into entries_ and holds until the key is erased, which a later reload can do;
// the getters copy from it straight away.
const HostStoreEntry* StorageHostStore::entryOfKind(const std::string& key, Kind kind) {
    reload(key);
    auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    if (found->second.kind != kind) {
        engine::warn("host store: \"%s\" holds %s, not %s; using the default", key.c_str(),
                    HostStoreEntry::kindName(found->second.kind), HostStoreEntry::kindName(kind));
        return nullptr;
    }
    return &found->second;
}

void StorageHostStore::saveInt(const std::string& key, int value) {
    if (key == kBestScoreKey) {
        // Another tab may have stored a higher best meanwhile: that one stays.
        const std::optional<HostStoreEntry> stored = readStored(key);
        // With 900 stored, saving 700 writes nothing and memory takes the 900; with 700 stored,
        // saving 900 goes on to the write.
        if (stored && stored->kind == Kind::Int && stored->value > value) {
            entries_[key] = *stored;
            return;
        }
    }
    HostStoreEntry entry;
    entry.key = key;
    entry.kind = Kind::Int;
    entry.value = value;
    write(std::move(entry));
}

void StorageHostStore::saveBool(const std::string& key, bool value) {
    HostStoreEntry entry;
    entry.key = key;
    entry.kind = Kind::Bool;
    entry.value = value ? 1 : 0;
    write(std::move(entry));
}

int StorageHostStore::getInt(const std::string& key, int defaultValue) {
    const HostStoreEntry* found = entryOfKind(key, Kind::Int);
    return found ? found->value : defaultValue;
}

bool StorageHostStore::getBool(const std::string& key, bool defaultValue) {
    const HostStoreEntry* found = entryOfKind(key, Kind::Bool);
    return found ? found->value != 0 : defaultValue;
}

void StorageHostStore::saveIntArr(const std::string& key, const int* data, int rows, int columns) {
    // The shape is checked first, which keeps rows * columns within kMaxInts and so within int.
    // Null data is accepted for an empty shape only; a refused save leaves the earlier value in
    // place.
    if (!shapeInRange(rows, columns) || (data == nullptr && rows * columns > 0)) {
        engine::warn("host store: not saving \"%s\": no data for shape %dx%d", key.c_str(), rows, columns);
        return;
    }
    HostStoreEntry entry;
    entry.key = key;
    entry.kind = Kind::Ints;
    entry.rows = rows;
    entry.columns = columns;
    entry.ints.assign(data, data + static_cast<std::ptrdiff_t>(rows) * columns);
    write(std::move(entry));
}

std::optional<std::vector<int>> StorageHostStore::getIntArr(const std::string& key, int rows, int columns) {
    const HostStoreEntry* found = entryOfKind(key, Kind::Ints);
    if (!found) return std::nullopt;
    // Returned as a copy, so later reloads of the key do not change what the caller holds.
    return found->ints;
}

// Lists memory as it stands, without refreshing from storage; the order by key comes from the map.
std::vector<HostStoreEntry> StorageHostStore::entries() const {
    std::vector<HostStoreEntry> all;
    for (const auto& [key, entry] : entries_) all.push_back(entry);
    return all;
}

}  // namespace hexstars::web
