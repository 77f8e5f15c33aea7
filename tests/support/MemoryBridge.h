#pragma once

#include <string>
#include <vector>

#include "Classes/host/HostBridgeBackend.h"

namespace hexstars::test {

// The host bridge of the tests: records each call by its host method name ("moreGame",
// "about", "exitGame", "isJniMusicOpen") and answers the music switch as set (on by default).
class MemoryBridge : public HostBridgeBackend {
public:
    bool moreGame() override;
    bool about() override;
    bool exitGame() override;
    bool isMusicOn() override;

    void setMusicOn(bool on) { musicOn_ = on; }
    bool musicOn() const { return musicOn_; }

    // Host method names, oldest first.
    const std::vector<std::string>& calls() const { return calls_; }
    // Names recorded since the previous takeCalls.
    std::vector<std::string> takeCalls();
    int countOf(const std::string& method) const;
    void clearCalls() { calls_.clear(); taken_ = 0; }

private:
    std::vector<std::string> calls_;
    std::size_t taken_ = 0;
    bool musicOn_ = true;
};

}  // namespace hexstars::test
