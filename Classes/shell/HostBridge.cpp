/*
 * Carries the game's requests to its host (more games, about, exit and the music question). The
 * HostBridge methods forward to global C functions, and each of those checks on every call whether
 * a Java VM is set. With one, the request becomes a static Java call on BRIDGECLASSPATH; without
 * one, it goes to the installed HostBridgeBackend. No answer or Java reference is kept between
 * calls.
 */
#include "shell/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/platform/Jni.h"
#include "shell/Globals.h"
#include "shell/HostBridgeBackend.h"

namespace hexstars {

namespace {

bool haveJavaVm() { return engine::Jni::getJavaVM() != nullptr; }

// Calls a static void method without arguments on the bridge class; the class reference is
// dropped before returning.
void callHostAction(const char* name) {
    engine::Jni::StaticMethod info{};
    if (!engine::Jni::findStatic(info, BRIDGECLASSPATH.c_str(), name, "()V")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    // A pending exception would make most later JNI calls invalid, so it is dropped here; the
    // action is logged all the same.
    if (info.env->ExceptionCheck()) info.env->ExceptionClear();
    info.env->DeleteLocalRef(info.classID);
    engine::log("%s", name);
}

bool askHostMusicSwitch() {
    engine::Jni::StaticMethod info{};
    if (!engine::Jni::findStatic(info, BRIDGECLASSPATH.c_str(), "isJniMusicOpen", "()Z")) return false;
    jboolean answer = info.env->CallStaticBooleanMethod(info.classID, info.methodID);
    // Read before clearing, because the answer means nothing after a throw; a throw then counts as
    // music off, just as a failed lookup does.
    bool threw = info.env->ExceptionCheck();
    if (threw) info.env->ExceptionClear();
    info.env->DeleteLocalRef(info.classID);
    return !threw && answer != 0;
}

template <class Action>
void runBackendAction(const char* name, Action action) {
    HostBridgeBackend* backend = HostBridgeBackend::installed();
    if (!backend) return;
    action(*backend);
    engine::log("%s", name);
}

}  // namespace

HostBridge& HostBridge::shared() {
    static HostBridge instance;
    return instance;
}

void HostBridge::cMoreGame() { ::moreGame(); }
void HostBridge::cAbout() { ::about(); }
void HostBridge::cExitGame() { ::exitGame(); }
bool HostBridge::getMusicOn() { return ::isOpenMusic(); }

}  // namespace hexstars

using hexstars::HostBridgeBackend;

extern "C" void moreGame() {
    // The return ends the function here, so with a VM set a failed Java lookup does nothing and
    // does not fall back to the backend.
    if (hexstars::haveJavaVm()) return hexstars::callHostAction("moreGame");
    hexstars::runBackendAction("moreGame", [](HostBridgeBackend& b) { b.moreGame(); });
}

extern "C" void about() {
    if (hexstars::haveJavaVm()) return hexstars::callHostAction("about");
    hexstars::runBackendAction("about", [](HostBridgeBackend& b) { b.about(); });
}

extern "C" void exitGame() {
    if (hexstars::haveJavaVm()) return hexstars::callHostAction("exitGame");
    hexstars::runBackendAction("exitGame", [](HostBridgeBackend& b) { b.exitGame(); });
}

extern "C" bool isOpenMusic() {
    if (hexstars::haveJavaVm()) return hexstars::askHostMusicSwitch();
    HostBridgeBackend* backend = HostBridgeBackend::installed();
    return backend ? backend->isMusicOn() : false;
}
