/*
 * Owns the Java-backed store, bridge and sound objects and installs them for the game as plain
 * pointers. This object must therefore keep them alive for as long as host_ is installed.
 */
#include "jni/JavaHost.h"

#include "Classes/app/NativeStart.h"
#include "Classes/host/Globals.h"
#include "jni/JniSettings.h"

namespace hexstars {

JavaHost& JavaHost::shared() {
    static JavaHost host;
    return host;
}

// Members are destroyed only after this body has run, so the services still exist while they are
// uninstalled.
JavaHost::~JavaHost() { host_.uninstall(); }

void JavaHost::install() {
    // The game lets go of the old services before they go.
    host_.uninstall();
    store_ = std::make_unique<JavaHostStore>(JNICLASSPATH);
    bridge_ = std::make_unique<JavaHostBridge>(BRIDGECLASSPATH);
    sound_ = std::make_unique<JavaSound>(HEXSTARS_SOUNDCLASSPATH);
    HostServices services;
    services.store = store_.get();
    services.bridge = bridge_.get();
    services.audio = sound_.get();
    host_ = installHost(services);
}

}  // namespace hexstars
