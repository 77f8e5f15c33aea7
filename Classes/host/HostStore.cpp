#include "Classes/host/HostStore.h"

namespace hexstars {

namespace {
std::unique_ptr<HostStore>& installedStore() {
    static std::unique_ptr<HostStore> store;
    return store;
}
}  // namespace

HostStore* HostStore::installed() { return installedStore().get(); }

void HostStore::install(std::unique_ptr<HostStore> store) { installedStore() = std::move(store); }

}  // namespace hexstars
