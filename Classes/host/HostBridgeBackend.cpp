/*
 * Holds the one backend pointer that the bridge calls read.
 */
#include "Classes/host/HostBridgeBackend.h"

namespace hexstars {

namespace {
HostBridgeBackend*& installedBackend() {
    // A local static is ready on first use, even if install runs during start-up.
    static HostBridgeBackend* backend = nullptr;
    return backend;
}
}  // namespace

HostBridgeBackend* HostBridgeBackend::installed() { return installedBackend(); }

void HostBridgeBackend::install(HostBridgeBackend* backend) { installedBackend() = backend; }

}  // namespace hexstars
