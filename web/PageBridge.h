#pragma once

#include <string>
#include <vector>

#include "Classes/host/HostBridgeBackend.h"

namespace hexstars::web {

// The host bridge of the browser page. A page cannot close itself: exit asks the page for its
// end card (with a "play again" button); more games and about open the page's dialog; the
// music switch is the page's own setting. Every call is recorded by its host method name for
// the state line.
class PageBridge final : public HostBridgeBackend {
public:
    // The page has each action: true.
    bool moreGame() override;
    bool about() override;
    bool exitGame() override;
    bool isMusicOn() override;

    // Host method names called since the previous take ("moreGame", "about", "exitGame",
    // "isJniMusicOpen").
    std::vector<std::string> takeCalls();

private:
    std::vector<std::string> calls_;
};

}  // namespace hexstars::web
