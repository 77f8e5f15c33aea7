#include "jni/RendererHost.h"

#include <EGL/egl.h>

#include <algorithm>
#include <cmath>

#include "Classes/app/NativeStart.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/FrameSleep.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/services/KeyCode.h"

namespace hexstars {

namespace {

// Android's key code of the back key.
constexpr int kKeyBack = 4;
// The settings-store key an app sets to non-zero to offer keyboard play (a phone with a
// keyboard or a remote); off by default, when only the back key is taken.
constexpr const char* kKeyboardSetting = "keyboard_play";

// The engine's code for an Android key code the game can use; 0 for the others.
int engineKey(int keyCode) {
    constexpr int kDigit0 = 7;        // KEYCODE_0; KEYCODE_1 to _9 follow
    constexpr int kLetterA = 29;      // KEYCODE_A; _B to _Z follow
    switch (keyCode) {
        case 19: return engine::kKeyUp;       // KEYCODE_DPAD_UP
        case 20: return engine::kKeyDown;     // KEYCODE_DPAD_DOWN
        case 21: return engine::kKeyLeft;     // KEYCODE_DPAD_LEFT
        case 22: return engine::kKeyRight;    // KEYCODE_DPAD_RIGHT
        case 23:                              // KEYCODE_DPAD_CENTER
        case 66:                              // KEYCODE_ENTER
        case 160: return engine::kKeyEnter;   // KEYCODE_NUMPAD_ENTER
        case 61: return engine::kKeyTab;      // KEYCODE_TAB
        case 62: return engine::kKeySpace;    // KEYCODE_SPACE
        case 67:                              // KEYCODE_DEL (backspace)
        case 111: return engine::kKeyBack;    // KEYCODE_ESCAPE
        default: break;
    }
    if (keyCode >= kDigit0 && keyCode <= kDigit0 + 9) return '0' + (keyCode - kDigit0);
    if (keyCode >= kLetterA && keyCode < kLetterA + 26) return 'a' + (keyCode - kLetterA);
    return 0;
}

// The delay drawFrame answers when the next frame must follow at once.
constexpr std::int64_t kNextFrameAtOnce = 0;

engine::Director& director() { return engine::Director::shared(); }

}  // namespace

RendererHost& RendererHost::shared() {
    static RendererHost host;
    return host;
}

// At process exit the director may outlive this; the handle unhooks the renderer from it
// before the renderer goes.
RendererHost::~RendererHost() { surface_.uninstall(); }

void RendererHost::setAssetRoot(const std::string& folder) {
    HostServices services;
    services.assetRoot = folder;
    assetRoot_ = installHost(services);
}

void RendererHost::setSettingsFile(const std::string& path) {
    HostServices services;
    services.settingsFile = path;
    settingsFile_ = installHost(services);
}

void RendererHost::makeRendererForCurrentContext() {
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        engine::warn("surface: no GL context is current on this thread; frames are not drawn");
        return;
    }
    renderer_ = engine::GlRenderer::create();
    // The host's surface presents a buffer after every frame, whose content is gone once
    // shown: each frame is drawn whole. What is saved is the frames the host need not ask for.
    director().setDrawEveryFrame(true);
}

void RendererHost::surfaceCreated(int width, int height) {
    // A renderer made for this very context needs no reload; one made earlier gets its GL
    // objects rebuilt by the native start's second-surface path.
    if (!renderer_) makeRendererForCurrentContext();
    if (renderer_ && InstalledHost::renderer() != renderer_.get()) {
        HostServices services;
        services.renderer = renderer_.get();
        surface_ = installHost(services);
    }
    nativeStart(width, height);
    clock_.restart();
    quietFrames_ = 0;
}

void RendererHost::surfaceChanged(int width, int height) {
    director().view().setPixelSize(static_cast<float>(width), static_cast<float>(height));
}

std::int64_t RendererHost::drawFrame(std::int64_t frameTimeNanos) {
    if (!startedApp() || !director().framesRunning()) return kNextFrameAtOnce;
    const double interval = director().frameInterval();
    if (quietFrames_ > 0) stepSleptFrames(frameTimeNanos, interval);
    const double dt = clock_.next(frameTimeNanos, interval);
    director().step(static_cast<float>(dt));
    return promiseQuiet(frameTimeNanos, interval);
}

void RendererHost::stepSleptFrames(std::int64_t frameTimeNanos, double interval) {
    const double gap = static_cast<double>(frameTimeNanos - lastFrameNanos_) * 1e-9;
    // This frame is due at `gap`; the ones before it up to half an interval earlier were slept.
    const long slept = engine::framesSlept(quietFrames_, gap - interval / 2, interval);
    for (long i = 0; i < slept; ++i) director().stepUnseen(static_cast<float>(interval));
    quietFrames_ = 0;
    // This frame is the one after the last slept one: it steps one interval too.
    clock_.restart();
}

std::int64_t RendererHost::promiseQuiet(std::int64_t frameTimeNanos, double interval) {
    lastFrameNanos_ = frameTimeNanos;
    quietFrames_ = 0;
    if (interval <= 0) return kNextFrameAtOnce;
    // The frame in which the picture may change next; the frames before it all look like this one.
    const long nextChange = engine::framesToNextChange(director().quietSeconds(), interval);
    if (nextChange <= 1) return kNextFrameAtOnce;
    quietFrames_ = nextChange;
    return static_cast<std::int64_t>(std::llround(static_cast<double>(nextChange) * interval * 1e9));
}

void RendererHost::touchDown(int id, float x, float y) { director().queueTouchDown(id, x, y); }

void RendererHost::touchMove(int id, float x, float y) { director().queueTouchMove(id, x, y); }

void RendererHost::touchUp(int id, float x, float y) { director().queueTouchUp(id, x, y); }

void RendererHost::touchCancel(int id) { director().queueTouchCancel(id); }

bool RendererHost::keyDown(int keyCode, bool shift) {
    if (keyCode == kKeyBack) {
        director().queueBackKey();
        return true;
    }
    if (engine::SettingsStore::shared().getInt(kKeyboardSetting, 0) == 0) return false;
    const int key = engineKey(keyCode);
    if (key == 0) return false;
    const bool shiftable = (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9');
    director().queueKey(shift && shiftable ? engine::kKeyShift + key : key);
    return true;
}

void RendererHost::pause() {
    // Called directly, not queued: once paused the host draws no frame that would deliver it.
    if (engine::Application* app = engine::Application::shared()) app->onBackground();
}

void RendererHost::resume() {
    if (engine::Application* app = engine::Application::shared()) app->onForeground();
    clock_.restart();
    // The time away is not stepped.
    quietFrames_ = 0;
}

}  // namespace hexstars
