/*
 * Forwards the host's actions to the page as named events and records each call in calls_ until
 * takeCalls() collects them.
 */
#include "web/PageBridge.h"

#include <utility>

#include "web/PageCalls.h"

namespace hexstars::web {

bool PageBridge::moreGame() {
    calls_.emplace_back("moreGame");
    hexstars_page_event("moreGame");
    return true;
}

bool PageBridge::about() {
    calls_.emplace_back("about");
    hexstars_page_event("about");
    return true;
}

bool PageBridge::exitGame() {
    calls_.emplace_back("exitGame");
    hexstars_page_event("exitGame");
    return true;
}

bool PageBridge::isMusicOn() {
    calls_.emplace_back("isJniMusicOpen");
    return hexstars_page_music_on() != 0;
}

// The exchange leaves calls_ empty, so each recorded call is handed out once.
std::vector<std::string> PageBridge::takeCalls() { return std::exchange(calls_, {}); }

}  // namespace hexstars::web
