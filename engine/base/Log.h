#pragma once

#include <string>
#include <vector>

namespace engine {

// Writes one plain line to the engine's log (printf-style format). The line goes to the ring
// buffer that tests read and, when echo is on (the default on the desktop), to stderr.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The ring buffer of the most recent log lines, oldest first.
class LogBuffer {
public:
    static LogBuffer& shared();

    void append(std::string line);
    std::vector<std::string> lines() const;
    // Lines appended since the previous call of takeNew (the state dump's "log").
    std::vector<std::string> takeNew();
    bool contains(const std::string& line) const;
    std::size_t countOf(const std::string& line) const;
    void clear();
    void setEcho(bool toStderr) { echo_ = toStderr; }
    bool echo() const { return echo_; }

    static constexpr std::size_t kCapacity = 4096;

private:
    std::vector<std::string> ring_;
    std::size_t start_ = 0;
    std::size_t unread_ = 0;
    bool echo_ = true;
};

}  // namespace engine
