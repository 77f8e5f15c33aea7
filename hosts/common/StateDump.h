#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/host/HostStoreEntry.h"

namespace hexstars::hosts {

// The script command `state`: the game as it stands, as one line of JSON with the keys
// frame, time, scene, globals, game, intro, sounds, host, log and store. sounds, host and log
// hold what happened since the previous line; the store part lists every stored value.
// A host hands over where its parts of the line come from, so every host writes the same line.
class StateDump {
public:
    // What the host reports: every host store entry, and the sound paths played and the host
    // method names called since the previous take.
    struct Sources {
        std::function<std::vector<HostStoreEntry>()> storeEntries;
        std::function<std::vector<std::string>()> takeSounds;
        std::function<std::vector<std::string>()> takeHostCalls;
    };

    explicit StateDump(Sources sources);

    // The line for this moment (no newline). Takes the sounds, bridge calls and log lines it
    // reports, so the next line starts afresh.
    std::string takeLine();

private:
    Sources sources_;
};

}  // namespace hexstars::hosts
