/*
 * Passes the game's requests to whichever backend the host has installed. The three actions and
 * the music query go from HostBridge through the exported C functions, while the run calls reach
 * the backend directly. The backend is looked up on every call, so a newly installed one takes
 * effect at once.
 */
#include "Classes/host/HostBridge.h"

#include "Classes/host/HostBridgeBackend.h"
#include "engine/base/Log.h"

namespace hexstars {

namespace {

// The name is logged only after the host carried the action out.
template <class Action>
void runHostAction(const char* name, Action action) {
    HostBridgeBackend* backend = HostBridgeBackend::installed();
    // The null test comes first, so without a backend the action is neither called nor logged; a
    // backend that answers false is not logged either.
    if (backend && action(*backend)) engine::log("%s", name);
}

}  // namespace

HostBridge& HostBridge::getInstance() {
    static HostBridge instance;
    return instance;
}

void HostBridge::cMoreGame() { ::moreGame(); }
void HostBridge::cAbout() { ::about(); }
void HostBridge::cExitGame() { ::exitGame(); }
bool HostBridge::getMusicOn() { return ::isOpenMusic(); }

bool HostBridge::keepsRuns() {
    HostBridgeBackend* backend = HostBridgeBackend::installed();
    // No backend counts as keeping no runs.
    return backend != nullptr && backend->keepsRuns();
}

void HostBridge::runFinished(int score, int level) {
    if (HostBridgeBackend* backend = HostBridgeBackend::installed()) backend->runFinished(score, level);
}

}  // namespace hexstars

using hexstars::HostBridgeBackend;

extern "C" void moreGame() {
    // The lambda passes the backend's answer back, which decides whether the name is logged.
    hexstars::runHostAction("moreGame", [](HostBridgeBackend& b) { return b.moreGame(); });
}

extern "C" void about() {
    hexstars::runHostAction("about", [](HostBridgeBackend& b) { return b.about(); });
}

extern "C" void exitGame() {
    hexstars::runHostAction("exitGame", [](HostBridgeBackend& b) { return b.exitGame(); });
}

extern "C" bool isOpenMusic() {
    HostBridgeBackend* backend = HostBridgeBackend::installed();
    return backend ? backend->isMusicOn() : false;
}
