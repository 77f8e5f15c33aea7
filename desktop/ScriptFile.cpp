/*
 * Feeds a script's bytes from a file descriptor to an istream through underflow(), which polls in
 * short slices so that a quiet pipe can still be ended by the stop callback. Nothing can be read
 * until open() has succeeded, and rewind() allows a second pass over a regular file.
 */
#include "desktop/ScriptFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hexstars::desktop {

namespace {

// How long a read waits before it asks whether to stop, milliseconds.
constexpr int kStopCheckMs = 100;

std::string cannotRead() { return std::string("cannot be read (") + std::strerror(errno) + ")"; }

}  // namespace

ScriptFile::~ScriptFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> ScriptFile::open(const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return cannotRead();
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return cannotRead();
    if (S_ISDIR(info.st_mode)) return std::string("is a folder");
    regular_ = S_ISREG(info.st_mode);
    return std::nullopt;
}

bool ScriptFile::rewind() {
    if (!regular_ || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
    // Empties the get area; otherwise bytes buffered before the seek would be read ahead of the
    // file's start.
    setg(buffer_, buffer_, buffer_);
    stream_.clear();
    return true;
}

ScriptFile::int_type ScriptFile::underflow() {
    if (fd_ < 0 || stopped_) return traits_type::eof();
    while (true) {
        pollfd ready{fd_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, kStopCheckMs);
        // Asked after each poll, even one that found data, so a writer that never pauses cannot
        // hold off the stop.
        if (stop_ && stop_()) {
            stopped_ = true;
            return traits_type::eof();
        }
        if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
        const ssize_t count = ::read(fd_, buffer_, sizeof buffer_);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // A read error makes the stream bad: the istream turns this throw into its badbit.
        if (count < 0) throw std::ios_base::failure(std::strerror(errno));
        if (count == 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + count);
        return traits_type::to_int_type(buffer_[0]);
    }
}

}  // namespace hexstars::desktop
