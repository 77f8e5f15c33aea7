#include "web/WebHost.h"

#include <emscripten/html5.h>

#include "hosts/common/AudioTap.h"
#include "hosts/common/StateDump.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/KeyCode.h"
#include "engine/render/gl/GlRenderer.h"
#include "Classes/app/NativeStart.h"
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
// The settings-store key that offers keyboard play, as the phone's.
constexpr const char* kKeyboardSetting = "keyboard_play";

engine::Director& director() { return engine::Director::shared(); }

EM_BOOL onContextLost(int, const void*, void* host) {
    static_cast<WebHost*>(host)->contextLost();
    // Consumed: the browser may then give the context back.
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* host) {
    static_cast<WebHost*>(host)->contextRestored();
    return EM_TRUE;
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
    nativeStart(width, height, services(), options_.seed);
    // A damaged settings file the store set aside on opening: kept before anything can go.
    settingsFile_->keep();
    stateDump_ = std::make_unique<hosts::StateDump>(hosts::StateDump::Sources{
        [this] { return store_->entries(); },
        [this] { return audio_->takePlayed(); },
        [this] { return bridge_->takeCalls(); },
    });
    return true;
}

HostServices WebHost::services() {
    HostServices services;
    auto store = std::make_unique<StorageHostStore>(*pageStorage_);
    store_ = store.get();
    services.store = std::move(store);

    auto bridge = std::make_unique<PageBridge>();
    bridge_ = bridge.get();
    services.bridge = std::move(bridge);

    auto tap = std::make_unique<hosts::AudioTap>(std::make_unique<WebAudio>(), options_.testHooks);
    audio_ = tap.get();
    services.audio = std::move(tap);

    services.settingsFile = settingsFile_->file();
    services.assetRoot = kAssetRoot;
    services.renderer = renderer_.get();
    return services;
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
    if (!firstFrameTold_) {
        firstFrameTold_ = true;
        hexstars_page_event("firstFrame");
    }
    return true;
}

void WebHost::resize(int width, int height) {
    director().getView().setPixelSize(static_cast<float>(width), static_cast<float>(height));
}

void WebHost::touchDown(float x, float y) { director().queueTouchDown(0, x, y); }

void WebHost::touchMove(float x, float y) { director().queueTouchMove(0, x, y); }

void WebHost::touchUp(float x, float y) { director().queueTouchUp(0, x, y); }

void WebHost::touchCancel() { director().queueTouchCancel(0); }

void WebHost::back() { director().queueBackKey(); }

bool WebHost::key(int character, bool shift) {
    const bool letterOrDigit = (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9');
    if (!letterOrDigit || engine::SettingsStore::shared().getInt(kKeyboardSetting, 0) == 0) return false;
    director().queueKey(shift ? engine::kKeyShift + character : character);
    return true;
}

void WebHost::setVisible(bool visible) {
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
}

std::string WebHost::stateLine() { return stateDump_ ? stateDump_->takeLine() : "null"; }

}  // namespace hexstars::web
