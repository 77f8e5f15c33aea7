#pragma once

#include <string>
#include <vector>

namespace engine {

// The tag of the engine's lines in the phone's system log.
inline constexpr const char* kLogTag = "hexstars";

// How much a line matters to someone watching the platform's log.
enum class LogLevel { Info, Warning };

// Writes one plain line to the engine's log (printf-style format). The line goes to the ring
// buffer that tests read and, when echo is on (the default), to the platform's log: stderr,
// or logcat (tag kLogTag, info priority) when built with HEXSTARS_LOG_TO_LOGCAT, which
// __ANDROID__ turns on.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes one line about something wrong (a missing asset, a store that cannot be written):
// into the ring buffer exactly as log() does, and echoed even while info lines are not
// (logcat: warning priority).
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The ring buffer of the most recent log lines, oldest first.
class LogBuffer {
public:
    static LogBuffer& shared();

    void append(std::string line, LogLevel level = LogLevel::Info);
    std::vector<std::string> lines() const;
    // Lines appended since the previous call of takeNew (the state dump's "log").
    std::vector<std::string> takeNew();
    bool contains(const std::string& line) const;
    std::size_t countOf(const std::string& line) const;
    void clear();
    // Whether lines reach the platform's log at all (tests that provoke faults turn it off).
    void setEcho(bool toPlatformLog) { echo_ = toPlatformLog; }
    bool echo() const { return echo_; }
    // Whether info lines reach it too (on by default); warnings do whenever echo is on.
    void setEchoInfo(bool on) { echoInfo_ = on; }
    bool echoInfo() const { return echoInfo_; }

    static constexpr std::size_t kCapacity = 4096;

private:
    std::vector<std::string> ring_;
    std::size_t start_ = 0;
    std::size_t unread_ = 0;
    bool echo_ = true;
    bool echoInfo_ = true;
};

}  // namespace engine
