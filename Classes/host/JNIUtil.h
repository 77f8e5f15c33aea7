#pragma once

#include <memory>
#include <string>

namespace hexstars {

// The host store, one static function per host method, over the HostStore the host installed
// (the Android host's calls the Java class at JNICLASSPATH, which is always the class path
// passed here). Without a store, or when the host method cannot be found, reads give false, 0
// or no array.
class JNIUtil {
public:
    static void saveInt(const std::string& key, int value, const std::string& classPath);
    // Stores `value` unless the stored int is higher (see HostStore::saveHighest).
    static void saveHighestInt(const std::string& key, int value, const std::string& classPath);
    // Changes the stored int by `delta` (see HostStore::addToInt).
    static void addToInt(const std::string& key, int delta, int defaultValue, const std::string& classPath);
    static void saveBool(const std::string& key, bool value, const std::string& classPath);
    static int getInt(const std::string& key, int defaultValue, const std::string& classPath);
    static bool getBool(const std::string& key, bool defaultValue, const std::string& classPath);
    // Stores rows x columns ints from `data`, row by row.
    static void saveIntArr(const std::string& key, const int* data, int rows, int columns, const std::string& classPath);
    // A new array of rows x columns ints owned by the caller, or none when the host has no
    // such array or returns fewer elements than asked for.
    static std::unique_ptr<int[]> getIntArr(const std::string& key, int rows, int columns, const std::string& classPath);
};

}  // namespace hexstars
