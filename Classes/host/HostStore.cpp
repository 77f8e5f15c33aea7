/*
 * Holds one process-wide store pointer in a function-local static, null until install sets it.
 */
#include "Classes/host/HostStore.h"

namespace hexstars {

namespace {
HostStore*& installedStore() {
    static HostStore* store = nullptr;
    return store;
}
}  // namespace

HostStore* HostStore::installed() { return installedStore(); }

void HostStore::install(HostStore* store) { installedStore() = store; }

}  // namespace hexstars
