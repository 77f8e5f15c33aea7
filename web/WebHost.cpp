#include "web/WebHost.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "Classes/app/GameSnapshot.h"
#include "Classes/app/NativeStart.h"
#include "Classes/app/SoundSwitch.h"
#include "Classes/game/LevelTarget.h"
#include "Classes/game/StarLook.h"
#include "Classes/host/Globals.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/FrameSleep.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/services/KeyCode.h"
#include "hosts/common/AudioTap.h"
#include "hosts/common/StateDump.h"
#include "web/FileMirror.h"
#include "web/LocalStorage.h"
#include "web/PageBridge.h"
#include "web/PageCalls.h"
#include "web/PageStorage.h"
#include "web/StorageHostStore.h"
#include "web/WebAudio.h"

namespace hexstars::web {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kSettingsFileName = "settings.txt";
// The settings-store key that turns keyboard play off (0), as on the phone, where it is off
// until set.
constexpr const char* kKeyboardSetting = "keyboard_play";

engine::Director& director() { return engine::Director::shared(); }

// `host` is the WebHost pointer given at registration in makeRenderer(), so the host must stay
// alive as long as these callbacks can fire.
EM_BOOL onContextLost(int, const void*, void* host) {
    static_cast<WebHost*>(host)->contextLost();
    // Consumed: the browser may then give the context back.
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* host) {
    static_cast<WebHost*>(host)->contextRestored();
    return EM_TRUE;
}

EM_BOOL onAnimationFrame(double nowMs, void* host) {
    return static_cast<WebHost*>(host)->animationFrame(nowMs) ? EM_TRUE : EM_FALSE;
}

void onRestTimer(void* host) { static_cast<WebHost*>(host)->restTimerFired(); }

// What the page's live region says: "screen|score|level|target" (level and target as the game
// shows them; empty outside a level), which the page words for the player.
std::string screenSummary(const GameSnapshot& snapshot) {
    std::string summary = snapshot.scene;
    if (snapshot.game) {
        const GameFields& game = *snapshot.game;
        summary += "|" + std::to_string(game.score) + "|" + levelNumberText(game.mapNumber) + "|" +
                   std::to_string(levelTarget(game.mapNumber));
    } else if (snapshot.intro) {
        summary += "||" + levelNumberText(snapshot.intro->mapNumber) + "|" + std::to_string(levelTarget(snapshot.intro->mapNumber));
    }
    return summary;
}

}  // namespace

WebHost::WebHost(Options options) : options_(options) {}

WebHost::~WebHost() = default;

bool WebHost::start() {
    localStorage_ = std::make_unique<LocalStorage>();
    pageStorage_ = std::make_unique<PageStorage>(*localStorage_, [] { hexstars_page_event("storageFull"); });
    // The engine keeps its settings in the module's memory file system: the mirror puts the
    // file back from localStorage before the store opens it and keeps it after every flush.
    settingsFile_ = std::make_unique<FileMirror>(*pageStorage_, std::string(kSettingsFolder) + "/" + kSettingsFileName);
    settingsFile_->restore();
    engine::SettingsStore::shared().setFlushListener([this](const std::string&) { return settingsFile_->keep(); });
    if (!makeRenderer()) return false;

    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    director().resumeFrames();
    starlook::setGlyphsForProcess(options_.glyphs);
    installServices();
    nativeStart(width, height, options_.seed);
    // A damaged settings file the store set aside on opening: kept before anything can go.
    settingsFile_->keep();
    stateDump_ = std::make_unique<hosts::StateDump>(hosts::StateDump::Sources{
        [this] { return store_->entries(); },
        [this] { return audio_->takePlayed(); },
        [this] { return bridge_->takeCalls(); },
    });
    soundShown_ = HAVESOUND;
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
    return true;
}

void WebHost::installServices() {
    store_ = std::make_unique<StorageHostStore>(*pageStorage_);
    bridge_ = std::make_unique<PageBridge>();
    audio_ = std::make_unique<hosts::AudioTap>(std::make_unique<WebAudio>(), options_.testHooks);
    HostServices services;
    services.store = store_.get();
    services.bridge = bridge_.get();
    services.audio = audio_.get();
    services.settingsFile = settingsFile_->file();
    services.assetRoot = kAssetRoot;
    services.renderer = renderer_.get();
    host_ = installHost(services);
}

bool WebHost::makeRenderer() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::warn("web: this browser gives the page no WebGL context; the game cannot be drawn");
        hexstars_page_event("noWebGL");
        return false;
    }
    context_ = context;
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, onContextRestored);
    renderer_ = engine::GlRenderer::create();
    if (!renderer_) {
        engine::warn("web: the GL renderer could not be made on the WebGL context");
        hexstars_page_event("noWebGL");
        return false;
    }
    return true;
}

bool WebHost::animationFrame(double nowMs) {
    if (!visible_ || contextLost_ || !startedApp() || !director().framesRunning()) return true;
    const std::optional<double> step = pacer_.frame(nowMs, director().frameInterval());
    if (!step) return true;
    director().step(static_cast<float>(*step));
    reportToPage();
    if (!firstFrameTold_) {
        firstFrameTold_ = true;
        hexstars_page_event("firstFrame");
    }
    return !restIfQuiet(nowMs);
}

bool WebHost::restIfQuiet(double frameMs) {
    const double interval = director().frameInterval();
    const long nextChange = engine::framesToNextChange(director().quietSeconds(), interval);
    if (nextChange <= 1) return false;
    followingChange_ = false;
    restFrames_ = nextChange;
    restFromMs_ = frameMs;
    // The timer fires when the frame of the change is due; the time already gone since the
    // frame began is taken off.
    const double dueMs = restFromMs_ + static_cast<double>(nextChange) * interval * 1000.0;
    restTimer_ = emscripten_set_timeout(onRestTimer, std::max(0.0, dueMs - emscripten_get_now()), this);
    return true;
}

void WebHost::restTimerFired() {
    restTimer_ = 0;
    if (restFrames_ == 0) return;
    const double interval = director().frameInterval();
    const long slept = engine::framesSlept(restFrames_, (emscripten_get_now() - restFromMs_) / 1000.0, interval);
    restFrames_ = 0;
    if (!visible_ || contextLost_ || !director().framesRunning()) {
        emscripten_request_animation_frame_loop(onAnimationFrame, this);
        return;
    }
    for (long frame = 0; frame < slept; ++frame) director().stepUnseen(static_cast<float>(interval));
    // The frame of the change itself, drawn now when it changed anything; a frame that changed
    // nothing rests on, so a settled board asks for no animation frame at all.
    const double nowMs = emscripten_get_now();
    director().step(static_cast<float>(interval));
    reportToPage();
    if (restIfQuiet(nowMs)) return;
    if (!followingChange_) {
        // The frame changed the picture. A timer's change is most often one step: the frame after
        // it comes by a timer too, and only a change that goes on asks for animation frames.
        followingChange_ = true;
        restFrames_ = 1;
        restFromMs_ = nowMs;
        restTimer_ = emscripten_set_timeout(onRestTimer, interval * 1000.0, this);
        return;
    }
    followingChange_ = false;
    pacer_.restart();
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
}

void WebHost::wake() {
    if (restFrames_ == 0) return;
    followingChange_ = false;
    emscripten_clear_timeout(restTimer_);
    restTimer_ = 0;
    const double interval = director().frameInterval();
    const long slept = engine::framesSlept(restFrames_, (emscripten_get_now() - restFromMs_) / 1000.0, interval);
    restFrames_ = 0;
    for (long frame = 0; frame < slept; ++frame) director().stepUnseen(static_cast<float>(interval));
    // The next animation frame is one interval after the last slept one and delivers the input.
    pacer_.restart();
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
}

void WebHost::reportToPage() {
    if (HAVESOUND != soundShown_) {
        soundShown_ = HAVESOUND;
        hexstars_page_sound(soundShown_ ? 1 : 0);
    }
    const std::string summary = screenSummary(takeGameSnapshot(director().runningScene()));
    if (summary == summaryShown_) return;
    summaryShown_ = summary;
    hexstars_page_summary(summary.c_str());
}

void WebHost::resize(int width, int height) {
    wake();
    director().view().setPixelSize(static_cast<float>(width), static_cast<float>(height));
}

// Input is queued before the wake: the frames slept through are stepped without it (it came
// after them) and the next animation frame delivers it.
void WebHost::touchDown(float x, float y) {
    director().queueTouchDown(0, x, y);
    wake();
}

void WebHost::touchMove(float x, float y) {
    director().queueTouchMove(0, x, y);
    wake();
}

void WebHost::touchUp(float x, float y) {
    director().queueTouchUp(0, x, y);
    wake();
}

void WebHost::touchCancel() {
    director().queueTouchCancel(0);
    wake();
}

void WebHost::back() {
    director().queueBackKey();
    wake();
}

bool WebHost::key(int engineKey) {
    if (engine::SettingsStore::shared().getInt(kKeyboardSetting, 1) == 0) return false;
    director().queueKey(engineKey);
    wake();
    return true;
}

void WebHost::hover(float x, float y) {
    director().queueHover(x, y);
    wake();
}

void WebHost::hoverEnd() {
    director().queueHoverEnd();
    wake();
}

void WebHost::leave() {
    setVisible(false);
    if (!startedApp()) return;
    engine::SettingsStore::shared().flush();
}

void WebHost::setSound(bool on) {
    wake();
    if (!startedApp()) return;
    switchSound(director().runningScene(), on);
    soundShown_ = HAVESOUND;
}

void WebHost::setGlyphs(bool on) {
    // Off is off, whatever the page's address asked for.
    if (!on) starlook::setGlyphsForProcess(false);
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    settings.setInt(starlook::kGlyphSetting, on ? 1 : 0);
    settings.flush();
}

void WebHost::storageChanged(const std::string& name) {
    if (name == settingsFile_->storageName()) {
        settingsFile_->restore();
        return;
    }
    const std::string hostPrefix = StorageHostStore::kNamePrefix;
    if (store_ && name.starts_with(hostPrefix)) store_->reload(name.substr(hostPrefix.size()));
}


void WebHost::setVisible(bool visible) {
    wake();
    if (visible == visible_) return;
    visible_ = visible;
    engine::Application* app = engine::Application::shared();
    if (!app) return;
    if (visible) {
        app->onForeground();
        pacer_.restart();
    } else {
        app->onBackground();
    }
}

void WebHost::contextLost() {
    engine::warn("web: the WebGL context was lost; the game waits for it to come back");
    contextLost_ = true;
}

void WebHost::contextRestored() {
    engine::warn("web: the WebGL context is back; making the GL resources again");
    emscripten_webgl_make_context_current(context_);
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    nativeStart(width, height);
    contextLost_ = false;
    pacer_.restart();
    wake();
}

// Gives "null" until start() has run to its end, and also after a start that failed.
std::string WebHost::stateLine() { return stateDump_ ? stateDump_->takeLine() : "null"; }

}  // namespace hexstars::web
