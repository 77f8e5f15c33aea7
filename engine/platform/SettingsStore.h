#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Named integers kept in memory and written to one file by flush(). The file is a line
// "hexstars-settings 1" followed by one "key value" line per entry. A damaged file is renamed
// aside (suffix ".damaged") with a log line and reads give their defaults; it is never
// overwritten.
class SettingsStore {
public:
    static SettingsStore& shared();

    static constexpr const char* kHeader = "hexstars-settings 1";

    // The file to read (at once) and flush to.
    void setFile(const std::string& path);
    const std::string& getFile() const { return path_; }

    // The stored value of `key`, or `defaultValue`.
    int getInt(const std::string& key, int defaultValue = 0) const;
    // Sets `key` in memory. Keys are non-empty and hold no whitespace or control characters;
    // others are refused with a log line.
    void setInt(const std::string& key, int value);
    // Writes every entry atomically (temporary file, fsync, rename); false (and a log line) on
    // failure or without a file.
    bool flush();

    // Told the file's path after each flush wrote it, for a host whose files do not outlive
    // the process (a browser page keeps a copy in its own storage). Its answer is flush's:
    // false when the host could not keep the copy. Empty: none.
    using FlushListener = std::function<bool(const std::string& path)>;
    void setFlushListener(FlushListener listener) { flushListener_ = std::move(listener); }

    std::vector<std::string> keys() const;
    const std::map<std::string, int>& entries() const { return values_; }
    // Forgets the file and every entry (tests).
    void reset();

    static bool isValidKey(const std::string& key);

private:
    void load();
    void setAside(const std::string& reason);

    std::string path_;
    std::map<std::string, int> values_;
    bool fileUsable_ = true;
    FlushListener flushListener_;
};

}  // namespace engine
