#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/host/HostServices.h"
#include "web/FramePacer.h"

namespace engine {
class GlRenderer;
}

namespace hexstars::hosts {
class AudioTap;
class StateDump;
}

namespace hexstars::web {

class FileMirror;
class LocalStorage;
class PageBridge;
class PageStorage;
class StorageHostStore;

// The browser host: hands the game its HostServices (the host store and the settings file in
// localStorage, the page's bridge, Web Audio, the preloaded asset folder, the GLES2 renderer on
// the page's WebGL canvas), starts it, and turns the page's animation frames, pointer, keys and
// visibility into the game's frames, touches, back key and lifecycle. One for the page.
class WebHost {
public:
    struct Options {
        std::optional<long> seed;  // the random source's seed; from the clock when none
        bool testHooks = false;    // keep the sounds played for the state line
    };

    explicit WebHost(Options options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Starts the game on the canvas with the page's services; false (logged, and the page
    // told) without WebGL.
    bool start();

    // One animation frame stamped `nowMs` (the browser's clock): steps the game when a frame is
    // due. False once the page no longer wants frames.
    bool animationFrame(double nowMs);

    // The canvas's drawing buffer changed size (pixels).
    void resize(int width, int height);
    // The single touch in drawing-buffer pixels, origin top left.
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void touchCancel();
    void back();
    // A letter or digit key (its lower-case character), with Shift held or not: delivered as the
    // engine's key while the settings store's "keyboard_play" is non-zero (off by default, as on
    // the phone). True when it was taken.
    bool key(int character, bool shift);
    // The page was hidden or shown again.
    void setVisible(bool visible);

    // The state line (the same JSON object as the desktop player's `state`).
    std::string stateLine();

    // The browser took the WebGL context away (frames wait) / gave it back: every GL resource
    // is made again by the native start's second-surface path, and the game goes on.
    void contextLost();
    void contextRestored();

    // Where the preloaded assets and the settings files are in the module's file system.
    static constexpr const char* kAssetRoot = "/assets";
    static constexpr const char* kSettingsFolder = "/settings";

private:
    // The page's services, made once, for the start.
    HostServices services();
    // The WebGL context on the canvas and the renderer drawing on it; false without them.
    bool makeRenderer();

    Options options_;
    std::unique_ptr<LocalStorage> localStorage_;
    std::unique_ptr<PageStorage> pageStorage_;
    std::unique_ptr<FileMirror> settingsFile_;
    // The store, bridge and audio backend handed to the game, which owns them; the state line
    // reads them here.
    StorageHostStore* store_ = nullptr;
    PageBridge* bridge_ = nullptr;
    hosts::AudioTap* audio_ = nullptr;
    std::unique_ptr<engine::GlRenderer> renderer_;
    std::unique_ptr<hosts::StateDump> stateDump_;
    FramePacer pacer_;
    int context_ = 0;
    bool visible_ = true;
    bool contextLost_ = false;
    bool firstFrameTold_ = false;
};

}  // namespace hexstars::web
