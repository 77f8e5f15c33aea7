#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/app/InstalledHost.h"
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
        bool glyphs = false;       // stars with a shape per colour for this page's life
    };

    explicit WebHost(Options options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Starts the game on the canvas with the page's services; false (logged, and the page
    // told) without WebGL.
    bool start();

    // One animation frame stamped `nowMs` (the browser's clock): steps the game when a frame is
    // due. False once the page rests: nothing can change before the next timer, so a browser
    // timer wakes it then (or input does, sooner) and animation frames are asked for again.
    bool animationFrame(double nowMs);
    // The rest's timer came: the frames slept through step unseen and the due one is stepped.
    void restTimerFired();

    // The canvas's drawing buffer changed size (pixels).
    void resize(int width, int height);
    // The single touch in drawing-buffer pixels, origin top left.
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    void touchCancel();
    void back();
    // A key as the engine codes it (engine/services/KeyCode.h; a letter with Shift held is
    // kKeyShift + the letter), as the desktop's window takes it, unless the settings store's
    // "keyboard_play" is 0 (on by default, as on the desktop). True when it was taken.
    bool key(int engineKey);
    // The mouse over the canvas in drawing-buffer pixels, and its leaving.
    void hover(float x, float y);
    void hoverEnd();
    // The page was hidden or shown again.
    void setVisible(bool visible);
    // The page is going away or out of sight: the game in progress is saved the way the phone
    // saves it on going to the background, and the settings are flushed into page storage.
    void leave();
    // The page's sound switch: the game's sound switch and its loudspeaker follow at once.
    void setSound(bool on);
    // The page's glyph switch, kept in the settings.
    void setGlyphs(bool on);
    // Another tab changed the page storage value `name` (without the page's prefix).
    void storageChanged(const std::string& name);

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
    // Makes the page's services and installs them for the game.
    void installServices();
    // The WebGL context on the canvas and the renderer drawing on it; false without them.
    bool makeRenderer();
    // After a step: rests when nothing can change for more than a frame (true), else false.
    bool restIfQuiet(double frameMs);
    // Input or a page call came while resting: the frames due by now step unseen and animation
    // frames are asked for again, so the next one delivers it.
    void wake();
    // After a step: tells the page when the game's sound switch changed (the loudspeaker was
    // tapped) and when what its live region says changed.
    void reportToPage();

    Options options_;
    std::unique_ptr<LocalStorage> localStorage_;
    std::unique_ptr<PageStorage> pageStorage_;
    std::unique_ptr<FileMirror> settingsFile_;
    // The store, bridge and audio backend the game uses while host_ holds them; the state line
    // reads them too.
    std::unique_ptr<StorageHostStore> store_;
    std::unique_ptr<PageBridge> bridge_;
    std::unique_ptr<hosts::AudioTap> audio_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    // After everything it installed, so it goes first.
    InstalledHost host_;
    std::unique_ptr<hosts::StateDump> stateDump_;
    FramePacer pacer_;
    // The rest: the frame of the next change counted from the last stepped frame, the time that
    // frame was stepped (ms, the page's clock) and the browser timer that ends it.
    long restFrames_ = 0;
    double restFromMs_ = 0;
    long restTimer_ = 0;
    bool followingChange_ = false;  // the timer steps the frame after a change the rest's end made
    bool soundShown_ = true;
    std::string summaryShown_;
    int context_ = 0;
    bool visible_ = true;
    bool contextLost_ = false;
    bool firstFrameTold_ = false;
};

}  // namespace hexstars::web
