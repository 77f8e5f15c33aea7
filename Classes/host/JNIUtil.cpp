/*
 * Passes saves and reads on to the installed HostStore, which is looked up anew in each call, so
 * installing another store takes effect at the next one. Saves made while there is no store are
 * dropped silently. Arrays are checked on both sides of the store: validShape refuses bad
 * dimensions before the store is asked, and copyChecked refuses a result that is too short, so an
 * array handed back has all rows x columns values. The class path argument is not used here.
 */
#include "Classes/host/JNIUtil.h"

#include <cstring>
#include <optional>
#include <vector>

#include "Classes/host/HostStore.h"
#include "engine/base/Log.h"

namespace hexstars {

namespace {

// Far above the saved board's 110 cells; keeps rows x columns from overflowing.
constexpr int kMaxArrayCells = 1 << 20;

// Dividing the limit avoids multiplying two unchecked ints: with 10 columns, at most 1048576 / 10
// = 104857 rows pass. More than 1048576 columns make the quotient 0, which no positive row count
// meets.
bool validShape(const char* function, const std::string& key, int rows, int columns) {
    if (rows > 0 && columns > 0 && rows <= kMaxArrayCells / columns) return true;
    engine::warn("%s: bad shape %dx%d for key %s", function, rows, columns, key.c_str());
    return false;
}

// A longer stored array is accepted and cut to its first rows x columns values. A shorter one must
// be refused, since memcpy would read past the end of the vector.
std::unique_ptr<int[]> copyChecked(const std::string& key, const std::vector<int>& values, int rows, int columns) {
    const long expected = static_cast<long>(rows) * columns;
    const long length = static_cast<long>(values.size());
    if (length < expected) {
        engine::warn("getIntArr: %s has %ld values, %ld expected; no saved array", key.c_str(), length, expected);
        return nullptr;
    }
    auto copy = std::make_unique<int[]>(expected);
    std::memcpy(copy.get(), values.data(), sizeof(int) * expected);
    return copy;
}

}  // namespace

void JNIUtil::saveInt(const std::string& key, int value, const std::string&) {
    if (HostStore* store = HostStore::installed()) store->saveInt(key, value);
}

void JNIUtil::saveHighestInt(const std::string& key, int value, const std::string&) {
    if (HostStore* store = HostStore::installed()) store->saveHighest(key, value);
}

void JNIUtil::addToInt(const std::string& key, int delta, int defaultValue, const std::string&) {
    if (HostStore* store = HostStore::installed()) store->addToInt(key, delta, defaultValue);
}

void JNIUtil::saveBool(const std::string& key, bool value, const std::string&) {
    if (HostStore* store = HostStore::installed()) store->saveBool(key, value);
}

// The default reaches only an installed store; without one the result is 0 even if the caller
// passed -1.
int JNIUtil::getInt(const std::string& key, int defaultValue, const std::string&) {
    HostStore* store = HostStore::installed();
    return store ? store->getInt(key, defaultValue) : 0;
}

bool JNIUtil::getBool(const std::string& key, bool defaultValue, const std::string&) {
    HostStore* store = HostStore::installed();
    return store ? store->getBool(key, defaultValue) : false;
}

void JNIUtil::saveIntArr(const std::string& key, const int* data, int rows, int columns, const std::string&) {
    if (!data || !validShape("saveIntArr", key, rows, columns)) return;
    if (HostStore* store = HostStore::installed()) store->saveIntArr(key, data, rows, columns);
}

std::unique_ptr<int[]> JNIUtil::getIntArr(const std::string& key, int rows, int columns, const std::string&) {
    if (!validShape("getIntArr", key, rows, columns)) return nullptr;
    HostStore* store = HostStore::installed();
    if (!store) return nullptr;
    std::optional<std::vector<int>> values = store->getIntArr(key, rows, columns);
    if (!values) {
        engine::warn("getIntArr: no array stored under %s", key.c_str());
        return nullptr;
    }
    return copyChecked(key, *values, rows, columns);
}

}  // namespace hexstars
