#include "web/PageBridge.h"

#include <utility>

#include "web/PageCalls.h"

namespace hexstars::web {

void PageBridge::moreGame() {
    calls_.emplace_back("moreGame");
    hexstars_page_event("moreGame");
}

void PageBridge::about() {
    calls_.emplace_back("about");
    hexstars_page_event("about");
}

void PageBridge::exitGame() {
    calls_.emplace_back("exitGame");
    hexstars_page_event("exitGame");
}

bool PageBridge::isMusicOn() {
    calls_.emplace_back("isJniMusicOpen");
    return hexstars_page_music_on() != 0;
}

std::vector<std::string> PageBridge::takeCalls() { return std::exchange(calls_, {}); }

}  // namespace hexstars::web
