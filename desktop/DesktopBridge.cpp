/*
 * Answers the game's calls to its host: the boolean calls log their name before acting, two send a
 * text to the message sink, and exit only raises a flag that the owner polls.
 */
#include "desktop/DesktopBridge.h"

#include <utility>

namespace hexstars::desktop {

DesktopBridge::DesktopBridge(bool musicOn, MessageSink showMessage)
    : musicOn_(musicOn), showMessage_(std::move(showMessage)) {}

// Succeeds even without a message sink.
bool DesktopBridge::moreGame() {
    calls_.emplace_back("moreGame");
    if (showMessage_) showMessage_("More games", kMoreGamesText);
    return true;
}

bool DesktopBridge::about() {
    calls_.emplace_back("about");
    if (showMessage_) showMessage_("About Hexstars", kAboutText);
    return true;
}

bool DesktopBridge::exitGame() {
    calls_.emplace_back("exitGame");
    exitRequested_ = true;
    return true;
}

bool DesktopBridge::isMusicOn() {
    calls_.emplace_back("isJniMusicOpen");
    return musicOn_;
}

// Without a run sink the run is dropped, which keepsRuns() tells beforehand.
void DesktopBridge::runFinished(int score, int level) {
    if (runSink_) runSink_(score, level);
}

std::vector<std::string> DesktopBridge::takeCalls() { return std::exchange(calls_, {}); }

}  // namespace hexstars::desktop
