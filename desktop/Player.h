#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "Classes/app/InstalledHost.h"
#include "desktop/FramePacer.h"
#include "desktop/PlayerOptions.h"
#include "desktop/ScriptFile.h"
#include "desktop/ScriptReader.h"
#include "desktop/ScriptTarget.h"

namespace engine {
class OffscreenContext;
class Renderer;
}

namespace hexstars {
class RunTable;
class SharedSettingsFile;
class StoreWriter;
}

namespace hexstars::hosts {
class AudioTap;
class StateDump;
}

namespace hexstars::desktop {

class ChangedPixels;
class DesktopBridge;
class SdlWindow;
struct WindowEvent;

// The desktop player: installs the desktop host (SQLite store, bridge, settings file, audio),
// opens the window or the offscreen context, starts the game and runs its frames until the
// game exits, the window closes or the script ends.
class Player : private ScriptTarget {
public:
    explicit Player(PlayerOptions options);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Plays; the process exit status: 0 done, 1 assets, data folder, store, window or output
    // unusable (a save that could not be committed during play, too), 2 the script cannot be
    // read or has a malformed line, 130 ended by SIGINT, SIGTERM or SIGHUP. Every way out
    // saves the game in progress first. Messages go to stderr.
    int run();

private:
    int fail(int status, const std::string& message);
    // 0, or the exit status after a message: the script cannot be read or is malformed (2),
    // its state file cannot be opened (1). A regular file is checked whole here, one line at a
    // time, so a malformed line is refused before the game starts.
    int openScript();
    bool openHost(std::string& problem);
    void openAudio();
    // The window (or the offscreen context) and its renderer; false when no window opens.
    bool openDrawing(std::string& problem);
    bool openOffscreen(int width, int height);
    void launch();
    // The status after the scenes have ended and the store has committed what it could: 1
    // (with a message) in place of 0 when a save was not committed.
    int finish(int status);
    void shutDown();
    // Logs each store problem once, and shows it in the window when a player watches one.
    void reportStoreProblems();

    int playScript();
    int playWindow();
    int playHeadless();
    bool shouldEnd() const;
    // 0, or the interrupted status (with a message) after an end signal.
    int endStatus() const;

    void handleWindowEvent(const WindowEvent& event, bool takeInput);
    // Waits in the window's event queue until the next frame is due, handling what arrives.
    void waitForNextFrame(bool takeInput);
    // After a frame that leaves the picture quiet for a while (Director::quietSeconds), sleeps
    // in the event queue until the frame before the next change or until input, then steps the
    // frames slept through.
    void sleepWhileQuiet();
    // The wait after a scripted frame in a window: to the next frame, or over a quiet stretch.
    void paceScriptedFrame();
    // Director::quietSeconds in frames: the frame after the last one in which the picture may
    // change (0 or 1: the next one).
    long framesToNextChange() const;
    // After a drawn frame: counted when measuring, then shown in the window (its damage, or all
    // of it).
    void showFrame();
    // A screenshot of what the window shows.
    bool windowScreenshot(const std::filesystem::path& file, std::string& problem);
    void showMessage(const std::string& title, const std::string& text);
    void surfaceSize(int& width, int& height) const;

    // ScriptTarget
    bool stepFrame() override;
    void queueTouchDown(engine::Point designPoint) override;
    void queueTouchMove(engine::Point designPoint) override;
    void queueTouchUp(engine::Point designPoint) override;
    void queueBack() override;
    void queueKey(int key) override;
    void queueHover(engine::Point designPoint) override;
    void enterBackground() override;
    void enterForeground() override;
    bool resizeWindow(int width, int height, std::string& problem) override;
    bool screenshot(const std::string& name, std::string& problem) override;
    bool writeState(std::string& problem) override;

    PlayerOptions options_;
    bool scripted_ = false;
    // The services the player opens and installs for the game, which uses them while host_
    // holds them.
    std::unique_ptr<StoreWriter> store_;
    std::unique_ptr<SharedSettingsFile> settings_;
    std::unique_ptr<RunTable> runs_;
    // After the run table, which its run sink writes into.
    std::unique_ptr<DesktopBridge> bridge_;
    std::unique_ptr<hosts::AudioTap> audio_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<engine::OffscreenContext> offscreen_;
    std::unique_ptr<engine::Renderer> renderer_;
    // After everything it installed, so it goes first.
    InstalledHost host_;
    bool drawsPictures_ = false;
    std::unique_ptr<ChangedPixels> changedPixels_;
    std::unique_ptr<hosts::StateDump> stateDump_;
    std::optional<std::ofstream> stateFile_;
    // The script, read as it plays.
    std::unique_ptr<ScriptFile> scriptFile_;
    FramePacer clock_;
    bool windowClosed_ = false;
    bool inBackground_ = false;
    // Scripted frames whose wait was slept before them.
    long framesSleptAhead_ = 0;
};

}  // namespace hexstars::desktop
