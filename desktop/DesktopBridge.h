#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/host/HostBridgeBackend.h"

namespace hexstars::desktop {

// The host bridge of the desktop player. Exit asks the player to end after the current frame;
// more games and about show a short message through the player's message sink (a dialog in
// the window, a log line headless); the music switch is the --mute option. Every call is
// recorded by its host method name for the state dump.
class DesktopBridge : public HostBridgeBackend {
public:
    // Shows one message to the player (title, text).
    using MessageSink = std::function<void(const std::string& title, const std::string& text)>;

    DesktopBridge(bool musicOn, MessageSink showMessage);

    bool moreGame() override;
    bool about() override;
    bool exitGame() override;
    bool isMusicOn() override;
    // Hands the run to the run sink (the table of best runs); not one of the recorded calls.
    void runFinished(int score, int level) override;
    bool keepsRuns() override { return static_cast<bool>(runSink_); }

    // Receives each finished run (final score, level reached).
    using RunSink = std::function<void(int score, int level)>;
    void setRunSink(RunSink sink) { runSink_ = std::move(sink); }

    // True once the game asked to exit.
    bool exitRequested() const { return exitRequested_; }
    // Host method names called since the previous take ("moreGame", "about", "exitGame",
    // "isJniMusicOpen").
    std::vector<std::string> takeCalls();

    static constexpr const char* kMoreGamesText = "More games are not part of the desktop player.";
    static constexpr const char* kAboutText = "Hexstars: pop groups of same-coloured stars. Desktop player.";

private:
    bool musicOn_;
    MessageSink showMessage_;
    bool exitRequested_ = false;
    std::vector<std::string> calls_;
    RunSink runSink_;
};

}  // namespace hexstars::desktop
