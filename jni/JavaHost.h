#pragma once

#include <memory>

#include "Classes/app/InstalledHost.h"
#include "jni/JavaHostBridge.h"
#include "jni/JavaHostStore.h"
#include "jni/JavaSound.h"

namespace hexstars {

// The Android host's services for the process: the store, bridge and sounds that call the Java
// classes, kept here and installed for the game when the library is loaded. One for the process.
class JavaHost {
public:
    static JavaHost& shared();

    ~JavaHost();
    JavaHost(const JavaHost&) = delete;
    JavaHost& operator=(const JavaHost&) = delete;

    // Makes the services over the classes at the configured class paths and installs them, in
    // place of any made before.
    void install();

private:
    JavaHost() = default;

    std::unique_ptr<JavaHostStore> store_;
    std::unique_ptr<JavaHostBridge> bridge_;
    std::unique_ptr<JavaSound> sound_;
    // After the services it installed, so it goes first.
    InstalledHost host_;
};

}  // namespace hexstars
