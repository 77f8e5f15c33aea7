#pragma once

namespace hexstars {

// What the host does for the bridge calls: show more games, show about, exit, and the host's
// music switch. Each host installs its own (the Android host's calls Java, the desktop's shows
// messages, the tests' records).
class HostBridgeBackend {
public:
    virtual ~HostBridgeBackend() = default;

    // Each action answers true when the host carried it out (false: the host has no such action).
    virtual bool moreGame() = 0;
    virtual bool about() = 0;
    virtual bool exitGame() = 0;
    virtual bool isMusicOn() = 0;
    // A run ended (a level lost, or a saved game given up for a new one) with its final score
    // and the level it reached (1 for the first). Hosts that keep no table of runs ignore it.
    virtual void runFinished(int score, int level) {}
    // True when runFinished keeps the runs (so the game need not read a saved game for it).
    virtual bool keepsRuns() { return false; }

    // The backend the host installed (none until one is: then the actions do nothing and the
    // music switch answers false, as with a missing Java class).
    static HostBridgeBackend* installed();
    // Not owned: the host keeps `backend` until it installs another or none.
    static void install(HostBridgeBackend* backend);
};

}  // namespace hexstars
