#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>

namespace hexstars::desktop {

// A script file read as it plays. A pipe may wait long for its next line: the read wakes
// regularly to ask `stop`, and ends the input when it says so, so an end signal is not held up
// by a writer that has gone quiet.
class ScriptFile : private std::streambuf {
public:
    using Stop = std::function<bool()>;

    explicit ScriptFile(Stop stop) : stream_(this), stop_(std::move(stop)) {}
    ~ScriptFile() override;
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    // Opens `path`; none, or why it cannot be read: "is a folder" or "cannot be read (REASON)".
    std::optional<std::string> open(const std::filesystem::path& path);
    // True for a regular file, which can be read twice (a pipe or a device cannot).
    bool rereadable() const { return regular_; }
    // Back to the first byte of a regular file, with the stream's state cleared.
    bool rewind();
    // The file's bytes; bad after a read error.
    std::istream& stream() { return stream_; }
    // True when `stop` ended the input.
    bool stopped() const { return stopped_; }

private:
    int_type underflow() override;

    std::istream stream_;
    Stop stop_;
    int fd_ = -1;
    bool regular_ = false;
    bool stopped_ = false;
    char buffer_[8192];
};

}  // namespace hexstars::desktop
