#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Named integers kept in one file (see SettingsFile for its format). A write stays in memory
// (and is read back) until flush() hands it to the keeper of the file. The plain keeper reads
// the file once and writes it whole; a host whose file is shared by several processes installs
// a keeper of its own. A damaged file is renamed aside (suffix ".damaged") with a log line and
// reads give their defaults; it is never overwritten.
class SettingsStore {
public:
    static SettingsStore& shared();

    // One write not yet kept: a value, or a change by `value` of the count as it stands when
    // kept (from `defaultValue` when there is none).
    struct Change {
        bool isDelta = false;
        int value = 0;
        int defaultValue = 0;
        // The value this change leaves over `kept` (none: never written).
        int appliedTo(std::optional<int> kept) const;
        // This change followed by `later`.
        Change then(const Change& later) const;
    };
    using Changes = std::map<std::string, Change>;

    // Keeps the values between runs.
    class Backend {
    public:
        virtual ~Backend() = default;
        // The kept values as they stand now, with the changes handed over and not yet kept.
        virtual std::map<std::string, int> load() = 0;
        // Keeps `changes`, or hands them to whoever will; false (logged) when they were not
        // taken, so the store keeps them for the next flush.
        virtual bool keep(const Changes& changes) = 0;
        // Why the kept values cannot be read now; none when they can.
        virtual std::optional<std::string> readProblem() = 0;
    };

    // Keeps the values in the plain file `path` whose first line is `header` (a file with
    // another first line is damaged); forgets writes not yet flushed.
    void setFile(const std::string& path, const std::string& header);
    // The same with a keeper of the host's own for that file (not owned: the host keeps it until
    // reset or another file is set); none: the plain keeper.
    void setBackend(Backend* backend, const std::string& path, const std::string& header);
    // The keeper of the host's own in use; none with the plain keeper or without a file.
    Backend* hostBackend() const { return hostBackend_; }
    const std::string& header() const { return header_; }
    const std::string& file() const { return path_; }

    // The value of `key` as this process last wrote it, else as kept, else `defaultValue`.
    int getInt(const std::string& key, int defaultValue = 0);
    // Sets `key` in memory. Keys are non-empty and hold no whitespace or control characters;
    // others are refused with a log line.
    void setInt(const std::string& key, int value);
    // Changes the count under `key` by `delta` in memory; when kept, the change applies to the
    // count as kept then (from `defaultValue`), so several processes' changes add up.
    void addInt(const std::string& key, int delta, int defaultValue);
    // Hands the writes made since the last successful flush to the keeper. False (and a log
    // line) when it did not take them or without a file; they are then kept for the next flush.
    bool flush();

    // Told the file's path after each flush wrote it, for a host whose files do not outlive
    // the process (a browser page keeps a copy in its own storage). Its answer is flush's:
    // false when the host could not keep the copy. Empty: none. It stays across setFile;
    // reset drops it.
    using FlushListener = std::function<bool(const std::string& path)>;
    void setFlushListener(FlushListener listener) { flushListener_ = std::move(listener); }

    // Every key and value: the kept ones, overlaid with the writes not yet flushed.
    std::vector<std::string> keys();
    std::map<std::string, int> entries();
    // Why the kept values cannot be read (the file is a FIFO, say); none when they can.
    std::optional<std::string> readProblem();
    // Forgets the file, its keeper and every entry (tests).
    void reset();

    static bool isValidKey(const std::string& key);

private:
    std::string path_;
    std::string header_;
    std::unique_ptr<Backend> plainBackend_;
    Backend* hostBackend_ = nullptr;
    Backend* backend_ = nullptr;  // the one of the two in use
    Changes pending_;  // written here, not yet flushed
    FlushListener flushListener_;
};

}  // namespace engine
