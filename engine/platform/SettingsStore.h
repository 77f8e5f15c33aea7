#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

// Named integers in one file that several processes may share. The file is a header line (the
// owner's name and version of the format) followed by one "key value" line per entry. Every read sees the file as
// last committed by anyone; a write stays in memory (this process reads it back) until flush()
// merges it into the file. A damaged file is renamed aside (suffix ".damaged") with a log line
// and reads give their defaults; it is never overwritten.
class SettingsStore {
public:
    static SettingsStore& shared();

    // Writers take an exclusive lock on "<file>.lock" while they read, merge and replace the file.
    static constexpr const char* kLockSuffix = ".lock";

    // The file to read and flush to, and the first line that marks it as the owner's (a file
    // with another first line is damaged); forgets writes not yet flushed.
    void setFile(const std::string& path, const std::string& header);
    const std::string& header() const { return header_; }
    const std::string& getFile() const { return path_; }

    // The value of `key` as this process last wrote it, else as the file holds it now, else
    // `defaultValue`.
    int getInt(const std::string& key, int defaultValue = 0);
    // Sets `key` in memory. Keys are non-empty and hold no whitespace or control characters;
    // others are refused with a log line.
    void setInt(const std::string& key, int value);
    // Merges the keys written since the last successful flush into the file as it stands, under
    // the lock (a temporary file of this process's own, fsync, rename, fsync of the folder); the
    // file's other keys are kept as they are. False (and a log line) on failure or without a
    // file; the writes are then kept for the next flush.
    bool flush();

    // Told the file's path after each flush wrote it, for a host whose files do not outlive
    // the process (a browser page keeps a copy in its own storage). Its answer is flush's:
    // false when the host could not keep the copy. Empty: none. It stays across setFile;
    // reset drops it.
    using FlushListener = std::function<bool(const std::string& path)>;
    void setFlushListener(FlushListener listener) { flushListener_ = std::move(listener); }

    // Every key and value: the file's, overlaid with the writes not yet flushed.
    std::vector<std::string> keys();
    std::map<std::string, int> entries();
    // Forgets the file and every entry (tests).
    void reset();

    static bool isValidKey(const std::string& key);

    // Which file was read and when it was last changed: a file with the same stamp, changed
    // well before it was read, still holds what was read.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};  // the inode's change time, which no caller can set back
        bool operator==(const Stamp& other) const;
    };

private:
    // Brings `committed_` up to the file as it stands now.
    void refresh();
    // Moves the damaged file aside under the lock, unless a writer has replaced it meanwhile.
    void setAsideIfStillDamaged();
    // Renames the damaged file aside (the caller holds the lock); false, logged, when it cannot.
    bool moveAside(const std::string& reason);
    // Writes `values` into a new file that replaces the file (the caller holds the lock).
    bool replaceFile(const std::map<std::string, int>& values);
    // Logs `line` unless it is the last problem logged.
    void reportOnce(const std::string& line);

    std::string path_;
    std::string header_;
    std::map<std::string, int> committed_;  // the file as last read
    std::map<std::string, int> pending_;    // written here, not yet flushed
    Stamp stamp_;
    bool stampReusable_ = false;
    std::string lastProblem_;  // logged once until the file changes
    FlushListener flushListener_;
};

}  // namespace engine
