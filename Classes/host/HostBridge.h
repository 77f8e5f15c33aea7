#pragma once

namespace hexstars {

// The host's more-games page, about page, exit and music switch, for the screens. Through the
// exported functions below to the HostBridgeBackend the host installed. A missing host makes
// the actions no-ops and the music switch false.
class HostBridge {
public:
    // The one bridge, made on first use and never destroyed.
    static HostBridge& getInstance();

    void cMoreGame();
    void cAbout();
    void cExitGame();
    // True when sound is switched on in the host.
    bool getMusicOn();
    // Tells the host that a run ended, with its final score and the level reached (1 for the
    // first). The Android host's classes have no such call: its backend ignores it, so a phone
    // keeps nothing.
    void runFinished(int score, int level);
    // True when the host keeps finished runs (never on the Android host).
    bool keepsRuns();

private:
    HostBridge() = default;
};

}  // namespace hexstars

// The host calls under their unmangled names; the three actions log their host method name
// after a call, the music-switch query logs nothing.
extern "C" {
void moreGame();
void about();
void exitGame();
bool isOpenMusic();
}
