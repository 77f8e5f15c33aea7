/*
 * Answers the game's host calls in a test by logging each method name and returning a preset
 * result.
 */
#include "tests/support/MemoryBridge.h"

#include <algorithm>

namespace hexstars::test {

bool MemoryBridge::moreGame() {
    calls_.push_back("moreGame");
    return true;
}

bool MemoryBridge::about() {
    calls_.push_back("about");
    return true;
}

bool MemoryBridge::exitGame() {
    calls_.push_back("exitGame");
    return true;
}

bool MemoryBridge::isMusicOn() {
    calls_.push_back("isJniMusicOpen");
    return musicOn_;
}

std::vector<std::string> MemoryBridge::takeCalls() {
    // taken_ counts the names already handed out: with three calls and taken_ at 2, only the third
    // is returned.
    std::vector<std::string> fresh(calls_.begin() + static_cast<std::ptrdiff_t>(taken_), calls_.end());
    taken_ = calls_.size();
    return fresh;
}

int MemoryBridge::countOf(const std::string& method) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), method));
}

}  // namespace hexstars::test
