#include "Classes/host/HostBridgeBackend.h"

namespace hexstars {

namespace {
std::unique_ptr<HostBridgeBackend>& installedBackend() {
    static std::unique_ptr<HostBridgeBackend> backend;
    return backend;
}
}  // namespace

HostBridgeBackend* HostBridgeBackend::installed() { return installedBackend().get(); }

void HostBridgeBackend::install(std::unique_ptr<HostBridgeBackend> backend) {
    installedBackend() = std::move(backend);
}

}  // namespace hexstars
