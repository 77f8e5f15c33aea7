#pragma once

#include <string>

#include "Classes/host/HostBridgeBackend.h"

namespace hexstars {

// The Android host's bridge: each action calls the static void method of the same name on the
// host's bridge class, and the music switch is its static isJniMusicOpen(). A missing class or
// method, or a method that throws (the exception is cleared), does nothing and answers "music
// off".
class JavaHostBridge final : public HostBridgeBackend {
public:
    // `classPath`: slash-separated name of the host's bridge class.
    explicit JavaHostBridge(std::string classPath);

    bool moreGame() override;
    bool about() override;
    bool exitGame() override;
    bool isMusicOn() override;

private:
    // Calls the action `name`; false when the host has no such method.
    bool callAction(const char* name);

    std::string classPath_;
};

}  // namespace hexstars
