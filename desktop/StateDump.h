#pragma once

#include <string>

namespace hexstars {
class StoreWriter;
}

namespace hexstars::desktop {

class AudioTap;
class DesktopBridge;

// The script command `state`: the game as it stands, as one line of JSON with the keys
// frame, time, scene, globals, game, intro, sounds, host, log and store. sounds, host and log
// hold what happened since the previous line; the store part lists every stored value.
class StateDump {
public:
    StateDump(StoreWriter& store, AudioTap& audio, DesktopBridge& bridge);

    // The line for this moment (no newline). Takes the sounds, bridge calls and log lines it
    // reports, so the next line starts afresh.
    std::string takeLine();

private:
    StoreWriter& store_;
    AudioTap& audio_;
    DesktopBridge& bridge_;
};

}  // namespace hexstars::desktop
