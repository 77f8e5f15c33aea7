#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

// On a phone stderr goes nowhere: the echo goes to the system log instead. The switch is a
// macro of its own so that a host build can compile this path alone.
#if defined(__ANDROID__) && !defined(HEXSTARS_LOG_TO_LOGCAT)
#define HEXSTARS_LOG_TO_LOGCAT 1
#endif

#if HEXSTARS_LOG_TO_LOGCAT
#include <android/log.h>
#endif

namespace engine {

namespace {

void echoLine(const std::string& line, LogLevel level) {
#if HEXSTARS_LOG_TO_LOGCAT
    __android_log_write(level == LogLevel::Warning ? ANDROID_LOG_WARN : ANDROID_LOG_INFO, kLogTag, line.c_str());
#else
    (void)level;
    std::fprintf(stderr, "%s\n", line.c_str());
#endif
}

void logLine(LogLevel level, const char* format, va_list args) {
    char buffer[1024];
    // The callers start `args` with va_start; the analyzer cannot follow it through this call.
    std::vsnprintf(buffer, sizeof buffer, format, args);  // NOLINT(clang-analyzer-valist.Uninitialized)
    LogBuffer::shared().append(buffer, level);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logLine(LogLevel::Info, format, args);
    va_end(args);
}

void warn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logLine(LogLevel::Warning, format, args);
    va_end(args);
}

LogBuffer& LogBuffer::shared() {
    static LogBuffer buffer;
    return buffer;
}

void LogBuffer::append(std::string line, LogLevel level) {
    if (echo_ && (echoInfo_ || level == LogLevel::Warning)) echoLine(line, level);
    if (ring_.size() < kCapacity) {
        ring_.push_back(std::move(line));
    } else {
        ring_[start_] = std::move(line);
        start_ = (start_ + 1) % kCapacity;
    }
    unread_ = std::min(unread_ + 1, ring_.size());
}

std::vector<std::string> LogBuffer::lines() const {
    std::vector<std::string> out;
    out.reserve(ring_.size());
    for (std::size_t i = 0; i < ring_.size(); ++i) out.push_back(ring_[(start_ + i) % ring_.size()]);
    return out;
}

std::vector<std::string> LogBuffer::takeNew() {
    std::vector<std::string> all = lines();
    std::vector<std::string> fresh(all.end() - static_cast<std::ptrdiff_t>(unread_), all.end());
    unread_ = 0;
    return fresh;
}

bool LogBuffer::contains(const std::string& line) const { return countOf(line) > 0; }

std::size_t LogBuffer::countOf(const std::string& line) const {
    return static_cast<std::size_t>(std::count(ring_.begin(), ring_.end(), line));
}

void LogBuffer::clear() {
    ring_.clear();
    start_ = 0;
    unread_ = 0;
}

}  // namespace engine
