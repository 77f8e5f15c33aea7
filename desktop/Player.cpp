#include "desktop/Player.h"

#include <GLES2/gl2.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <system_error>

#include "Classes/app/GameApp.h"
#include "Classes/app/NativeStart.h"
#include "Classes/game/StarLook.h"
#include "Classes/host/Globals.h"
#include "desktop/AssetFolder.h"
#include "desktop/ChangedPixels.h"
#include "desktop/DataFolder.h"
#include "desktop/DesktopBridge.h"
#include "desktop/FramebufferPng.h"
#include "desktop/MemoryPolicy.h"
#include "desktop/MixerAudio.h"
#include "desktop/ScriptRunner.h"
#include "desktop/SdlWindow.h"
#include "desktop/store/RunTable.h"
#include "desktop/store/SharedSettingsFile.h"
#include "desktop/store/StoreClosing.h"
#include "desktop/store/StoreResult.h"
#include "desktop/store/StoreWriter.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/FrameSleep.h"
#include "engine/platform/Application.h"
#include "engine/render/egl/OffscreenContext.h"
#include "engine/render/egl/PngFile.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/null/NullRenderer.h"
#include "hosts/common/AudioTap.h"
#include "hosts/common/StateDump.h"

namespace hexstars::desktop {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameInterval = 1.0 / 60;
constexpr int kBackgroundWaitMs = 100;
constexpr const char* kIconPicture = "pic/s5.png";

// Exit status after SIGINT, SIGTERM or SIGHUP, as shells report an interrupted command.
constexpr int kInterruptedStatus = 130;

// Set by SIGINT, SIGTERM or SIGHUP: the player ends after the current frame, on the same way
// out as a closed window (the game in progress is saved, the stores flush and close).
volatile std::sig_atomic_t signalledToEnd = 0;
// Until the game starts, a start-up read (a script or state file that is a FIFO nobody writes
// to) may block for good, and a flag would never be looked at: libstdc++ retries reads that a
// signal interrupts. Nothing is there to save yet, so an end signal ends the process there and
// then.
volatile std::sig_atomic_t gameStarted = 0;

void onEndSignal(int) {
    if (!gameStarted) {
        constexpr char kMessage[] = "hexstars: interrupted\n";
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
        _exit(kInterruptedStatus);
    }
    signalledToEnd = 1;
}

// These end the player cleanly after the current frame (SDL, which would turn them into a quit
// event, leaves handlers that are already set alone). A closed terminal (SIGHUP) is a way out
// like any other.
void watchEndSignals() {
    std::signal(SIGINT, onEndSignal);
    std::signal(SIGTERM, onEndSignal);
    std::signal(SIGHUP, onEndSignal);
}

engine::Director& director() { return engine::Director::shared(); }

int scaledSize(int design, const std::optional<float>& scale) {
    return std::max(1, static_cast<int>(std::lround(design * (scale ? *scale : 1.0f))));
}

}  // namespace

Player::Player(PlayerOptions options) : options_(std::move(options)), clock_(kFrameInterval) {
    scripted_ = options_.script.has_value();
}

Player::~Player() { shutDown(); }

int Player::fail(int status, const std::string& message) {
    std::fprintf(stderr, "hexstars: %s\n", message.c_str());
    return status;
}

int Player::run() {
    watchEndSignals();
    // Every asset path below the root is taken from this one absolute root, whatever the
    // working directory does later.
    std::error_code absoluteError;
    std::filesystem::path absoluteRoot = std::filesystem::absolute(options_.assetRoot, absoluteError);
    if (!absoluteError) options_.assetRoot = absoluteRoot.lexically_normal();
    // The game's chatter (each tap's cell, the moves-left steps) stays in the log for the state
    // lines; the terminal gets it only when asked.
    engine::LogBuffer::shared().setEchoInfo(options_.verbose);
    // The check's own message says it all; the dictionary reader's log line would repeat it.
    engine::LogBuffer::shared().setEcho(false);
    std::optional<std::string> assetProblem = assetFolderProblem(options_.assetRoot);
    engine::LogBuffer::shared().setEcho(true);
    if (assetProblem) return fail(1, *assetProblem);

    if (scripted_) {
        if (int status = openScript()) return status;
    }
    std::string problem;
    if (!openHost(problem)) return fail(1, problem);
    if (!openDrawing(problem)) return fail(1, problem);
    openAudio();
    gameStarted = 1;
    launch();

    if (scripted_) return finish(playScript());
    return finish(window_ ? playWindow() : playHeadless());
}

int Player::finish(int status) {
    if (options_.reportFrames) {
        const auto* gl = dynamic_cast<const engine::GlRenderer*>(renderer_.get());
        std::fprintf(stderr, "hexstars: %lu frames stepped, %lu drawn, %lld pixels drawn\n", director().frameCount(),
                     director().framesDrawn(), gl ? gl->pixelsDrawnInAll() : 0LL);
        if (changedPixels_) {
            std::fprintf(stderr, "hexstars: %lld pixels changed, %.0f fragments shaded, %lld pixels cleared\n",
                         changedPixels_->changed(), gl ? gl->fragmentsInAll() : 0.0, gl ? gl->pixelsClearedInAll() : 0LL);
        }
        if (const engine::DamageProbe* probe = gl ? gl->damageProbe() : nullptr) {
            const engine::DamageProbe::Totals& t = probe->totals();
            std::fprintf(stderr, "hexstars: %lld frames read back, %lld pixels damaged, %lld changed, %lld on changed 16-px tiles, %lld drawn wrong\n",
                         t.frames, t.damaged, t.changed, t.changedTiles, t.wrong);
        }
    }
    // Every way out keeps the game in progress, as the back key would; then the scenes end, so
    // what they save on their way out is committed too.
    if (GameApp* app = startedApp()) app->saveGameInProgress();
    director().reset();
    engine::ReleasePool::shared().drain();
    if (!store_) return status;
    reportStoreProblems();
    // Every store is closed, each naming what it could not keep; any of them failing ends with 1.
    std::vector<std::string> unsaved;
    bool failed = false;
    const auto closed = [&](const StoreClosing& closing) {
        if (closing.unsaved) unsaved.push_back(closing.unsaved->cause);
        failed = failed || closing.failedOnTheWay;
    };
    closed(store_->close());
    if (settings_) closed(settings_->close());
    if (runs_) closed(runs_->close());
    reportStoreProblems();
    for (const std::string& line : unsaved) std::fprintf(stderr, "hexstars: %s\n", line.c_str());
    if (unsaved.empty() && failed) {
        std::fprintf(stderr, "hexstars: saves to the stores in %s failed during play; all were committed later\n",
                     options_.dataDir.c_str());
    }
    const bool kept = unsaved.empty() && !failed;
    return kept || status != 0 ? status : 1;
}

void Player::reportStoreProblems() {
    if (!store_) return;
    std::vector<std::string> problems = store_->takeProblems();
    if (settings_) {
        for (std::string& problem : settings_->takeProblems()) problems.push_back(std::move(problem));
    }
    if (runs_) {
        for (std::string& problem : runs_->takeProblems()) problems.push_back(std::move(problem));
    }
    for (const std::string& problem : problems) {
        engine::warn("%s", problem.c_str());
        if (window_ && !scripted_) {
            window_->showMessage("Saving failed", problem);
            clock_.restart();
        }
    }
}

int Player::openScript() {
    const std::string name = options_.script->string();
    scriptFile_ = std::make_unique<ScriptFile>([] { return signalledToEnd != 0; });
    if (std::optional<std::string> problem = scriptFile_->open(*options_.script)) {
        return fail(2, "the script " + name + " " + *problem);
    }
    // A pipe or a device can be read once only: its lines are checked as they are played.
    if (scriptFile_->rereadable()) {
        const std::optional<ScriptError> error = ScriptReader::check(scriptFile_->stream());
        if (scriptFile_->stream().bad() || !scriptFile_->rewind()) return fail(2, "the script " + name + " cannot be read");
        if (error) return fail(2, name + ":" + std::to_string(error->line) + ": " + error->message);
    }
    if (!options_.stateOut) return 0;
    stateFile_.emplace(*options_.stateOut, std::ios::app);
    if (!*stateFile_) return fail(1, "the state file " + options_.stateOut->string() + " cannot be written");
    return 0;
}

bool Player::openHost(std::string& problem) {
    if (std::optional<std::string> folderProblem = dataFolderProblem(options_.dataDir)) {
        problem = *folderProblem;
        return false;
    }
    StoreResult<std::unique_ptr<StoreWriter>> store = StoreWriter::open(options_.dataDir);
    if (!store) {
        problem = store.error().cause;
        return false;
    }
    store_ = store.take();

    bridge_ = std::make_unique<DesktopBridge>(
        !options_.mute, [this](const std::string& title, const std::string& text) { showMessage(title, text); });
    // The table joins the database file the host store has just opened (or made afresh).
    runs_ = RunTable::open(options_.dataDir);
    if (runs_) bridge_->setRunSink([this](int score, int level) { runs_->add(score, level); });

    // The settings file is shared with the tools and other players: the desktop's own keeper
    // merges into it under its lock, on a thread of its own.
    const std::string settingsFile = (options_.dataDir / kSettingsFileName).string();
    settings_ = std::make_unique<SharedSettingsFile>(settingsFile, kSettingsHeader, SharedSettingsFile::Writing::OnThread);
    return true;
}

void Player::openAudio() {
    // Without a device the tap plays nothing; MixerAudio has said why in one line.
    std::unique_ptr<engine::AudioBackend> player;
    if (options_.headless) {
        engine::log("Audio: headless, no audio device; effects are not played");
    } else {
        player = MixerAudio::create();
    }
    audio_ = std::make_unique<hosts::AudioTap>(std::move(player), scripted_);
}

bool Player::openDrawing(std::string& problem) {
    int width = scaledSize(SdlWindow::kDesignWidth, options_.scale);
    int height = scaledSize(SdlWindow::kDesignHeight, options_.scale);
    if (!options_.headless) {
        window_ = SdlWindow::create(options_.scale, options_.present, problem);
        if (!window_) return false;
        window_->setIcon((options_.assetRoot / kIconPicture).string());
        window_->drawableSize(width, height);
        if (window_->presentsThroughSurface() && !openOffscreen(width, height)) {
            problem = "the window's surface needs an offscreen EGL context, and none can be made; try HEXSTARS_PRESENT=swap";
            return false;
        }
    } else if (!openOffscreen(width, height)) {
        engine::warn("headless: no EGL context; nothing is drawn and screenshots cannot be taken");
    }
    if (window_ || offscreen_) {
        std::unique_ptr<engine::GlRenderer> gl = engine::GlRenderer::create();
        if (gl && options_.probeDamage) gl->setDamageProbe(true);
        renderer_ = std::move(gl);
    }
    drawsPictures_ = renderer_ != nullptr;
    if (!renderer_) {
        if (window_) engine::warn("Window: the GL renderer could not be made; nothing is drawn");
        renderer_ = std::make_unique<engine::NullRenderer>();
    }
    if (options_.countPixels && drawsPictures_) {
        changedPixels_ = std::make_unique<ChangedPixels>();
        static_cast<engine::GlRenderer*>(renderer_.get())->setCountFragments(true);
    }
    director().setDrawEveryFrame(options_.drawEveryFrame);
    director().setSurfaceKeepsPicture(window_ ? window_->keepsPicture() : offscreen_ != nullptr);
    return true;
}

bool Player::openOffscreen(int width, int height) {
    offscreen_ = engine::OffscreenContext::create(width, height);
    return offscreen_ != nullptr;
}

void Player::surfaceSize(int& width, int& height) const {
    width = scaledSize(SdlWindow::kDesignWidth, options_.scale);
    height = scaledSize(SdlWindow::kDesignHeight, options_.scale);
    if (window_) window_->drawableSize(width, height);
    if (offscreen_) {
        width = offscreen_->width();
        height = offscreen_->height();
    }
}

void Player::launch() {
    if (scripted_) {
        stateDump_ = std::make_unique<hosts::StateDump>(hosts::StateDump::Sources{
            [this] { return store_->entries(); },
            [this] { return audio_->takePlayed(); },
            [this] { return bridge_->takeCalls(); },
        });
    }
    int width = 0;
    int height = 0;
    surfaceSize(width, height);
    director().resumeFrames();
    starlook::setGlyphsForProcess(options_.glyphs);
    HostServices services;
    services.store = store_.get();
    services.bridge = bridge_.get();
    services.audio = audio_.get();
    services.settingsFile = (options_.dataDir / kSettingsFileName).string();
    services.settingsBackend = settings_.get();
    services.assetRoot = options_.assetRoot.string();
    services.renderer = renderer_.get();
    host_ = installHost(services);
    nativeStart(width, height, options_.seed);
    // A window paces its frames at the interval the game asked for.
    if (director().frameInterval() > 0) clock_.setInterval(director().frameInterval());
}

void Player::shutDown() {
    stateDump_.reset();
    // The game ends and lets go of the services; then they go, the GL objects before the
    // context that holds them, the context before its window.
    nativeShutdown();
    host_.uninstall();
    audio_.reset();
    // The bridge before the table its run sink writes into.
    bridge_.reset();
    runs_.reset();
    settings_.reset();
    store_.reset();
    renderer_.reset();
    offscreen_.reset();
    window_.reset();
}

bool Player::shouldEnd() const { return windowClosed_ || signalledToEnd || (bridge_ && bridge_->exitRequested()); }

int Player::endStatus() const {
    if (!signalledToEnd) return 0;
    std::fprintf(stderr, "hexstars: interrupted\n");
    return kInterruptedStatus;
}

int Player::playScript() {
    ScriptReader reader(scriptFile_->stream());
    const ScriptRunner::Outcome outcome = ScriptRunner::run(reader, *this);
    const std::string name = options_.script->string();
    switch (outcome.end) {
        case ScriptRunner::Outcome::End::Failed:
            return fail(1, name + ":" + std::to_string(outcome.line) + ": " + outcome.problem);
        case ScriptRunner::Outcome::End::Refused:
            return fail(2, name + ":" + std::to_string(outcome.line) + ": " + outcome.problem);
        case ScriptRunner::Outcome::End::Finished:
            if (scriptFile_->stream().bad()) return fail(2, "the script " + name + " cannot be read");
            break;
        case ScriptRunner::Outcome::End::Stopped: break;
    }
    return endStatus();
}

int Player::playWindow() {
    while (true) {
        window_->pollEvents([this](const WindowEvent& event) { handleWindowEvent(event, true); });
        if (shouldEnd()) return endStatus();
        if (!director().framesRunning()) {
            window_->waitForEvent(kBackgroundWaitMs);
            continue;
        }
        director().step(static_cast<float>(clock_.beginFrame()));
        reportStoreProblems();
        // An unchanged frame is not drawn; the window keeps showing the last one.
        if (director().lastStepDrew()) showFrame();
        if (shouldEnd()) return endStatus();
        sleepWhileQuiet();
        waitForNextFrame(true);
    }
}

long Player::framesToNextChange() const {
    return engine::framesToNextChange(director().quietSeconds(), clock_.interval());
}

void Player::sleepWhileQuiet() {
    // The frame in which the picture may change next; the ones before it would all look like
    // the last one drawn.
    const long nextChange = framesToNextChange();
    if (nextChange <= 1) return;
    const double interval = clock_.interval();
    const double longest = static_cast<double>(nextChange - 1) * interval;
    for (double left = longest - clock_.sinceFrameBegan(); left >= 0.001; left = longest - clock_.sinceFrameBegan()) {
        window_->waitForEvent(static_cast<int>(left * 1000));
        window_->pollEvents([this](const WindowEvent& event) { handleWindowEvent(event, true); });
        // Input, a resize or an exposure: the quiet is over.
        if (shouldEnd() || !director().framesRunning() || director().quietSeconds() == 0) break;
    }
    // The frames whose time came while asleep step as they would have, at the frame interval,
    // undrawn; the frame that follows is due one interval after the last of them and delivers
    // the input that came meanwhile.
    const long slept = engine::framesSlept(nextChange, clock_.sinceFrameBegan(), interval);
    for (long frame = 0; frame < slept; ++frame) director().stepUnseen(static_cast<float>(interval));
    clock_.sleptThrough(slept);
}

void Player::waitForNextFrame(bool takeInput) {
    // Asleep in the event queue: a close or a resize is handled at once, input is delivered
    // with the next frame as before. The last fraction of a millisecond is slept exactly.
    for (double left = clock_.secondsLeft(); left >= 0.001; left = clock_.secondsLeft()) {
        window_->waitForEvent(static_cast<int>(left * 1000));
        window_->pollEvents([this, takeInput](const WindowEvent& event) { handleWindowEvent(event, takeInput); });
        if (shouldEnd()) return;
    }
    clock_.waitForNextFrame();
}

int Player::playHeadless() {
    while (!shouldEnd()) stepFrame();
    return endStatus();
}

bool Player::stepFrame() {
    if (window_) {
        clock_.beginFrame();
        window_->pollEvents([this](const WindowEvent& event) { handleWindowEvent(event, false); });
    }
    if (shouldEnd()) return false;
    const engine::Scene* before = director().runningScene();
    bool drew = false;
    if (director().framesRunning()) {
        director().step(kFrame);
        drew = director().lastStepDrew();
    }
    reportStoreProblems();
    // A scene gave way: what it held is freed by now.
    if (director().runningScene() != before) returnFreePages();
    if (window_) {
        if (drew) showFrame();
        paceScriptedFrame();
    } else if (drew) {
        showFrame();
        // Offscreen frames have no swap to pace them: unfinished, the software rasteriser
        // queues frame after frame, each holding its binned commands (tens of MB in all).
        glFinish();
    }
    return !shouldEnd();
}

void Player::showFrame() {
    static const std::vector<engine::PixelRect> kNoDamage;
    const auto* gl = dynamic_cast<const engine::GlRenderer*>(renderer_.get());
    int width = 0;
    int height = 0;
    surfaceSize(width, height);
    if (changedPixels_) changedPixels_->frameShown(width, height);
    if (!window_) return;
    window_->present(gl ? gl->lastDamage() : kNoDamage, !gl || gl->lastDrewWhole(), width, height);
}

void Player::paceScriptedFrame() {
    // A script's frames step one by one in its own order, so a quiet stretch is slept in one go
    // before its first frame and its frames then follow without a wait; one that changes the
    // picture (the script's input) ends the stretch.
    if (framesSleptAhead_ > 0 && !director().lastStepChanged()) {
        --framesSleptAhead_;
        return;
    }
    framesSleptAhead_ = 0;
    const long nextChange = framesToNextChange();
    if (nextChange > 2) {
        const double until = static_cast<double>(nextChange - 1) * clock_.interval();
        for (double left = until - clock_.sinceFrameBegan(); left >= 0.001; left = until - clock_.sinceFrameBegan()) {
            window_->waitForEvent(static_cast<int>(left * 1000));
            window_->pollEvents([this](const WindowEvent& event) { handleWindowEvent(event, false); });
            if (shouldEnd()) return;
        }
        framesSleptAhead_ = nextChange - 2;
        return;
    }
    waitForNextFrame(false);
}

void Player::handleWindowEvent(const WindowEvent& event, bool takeInput) {
    using Kind = WindowEvent::Kind;
    switch (event.kind) {
        case Kind::Quit: windowClosed_ = true; return;
        case Kind::Resized: {
            int width = 0;
            int height = 0;
            window_->drawableSize(width, height);
            // The offscreen frame follows the window; its picture is drawn again whole.
            if (offscreen_) offscreen_->resize(width, height);
            director().view().setPixelSize(static_cast<float>(width), static_cast<float>(height));
            return;
        }
        case Kind::Exposed: director().invalidatePicture(); return;
        default: break;
    }
    // A script plays its own input: the player's mouse, keys and minimising do not count.
    if (!takeInput) return;
    switch (event.kind) {
        case Kind::Minimised: enterBackground(); break;
        case Kind::Restored: enterForeground(); break;
        case Kind::TouchDown: director().queueTouchDown(0, event.x, event.y); break;
        case Kind::TouchMove: director().queueTouchMove(0, event.x, event.y); break;
        case Kind::TouchUp: director().queueTouchUp(0, event.x, event.y); break;
        case Kind::TouchCancel: director().queueTouchCancel(0); break;
        case Kind::Back: director().queueKey(event.key); break;
        case Kind::Key:
            if (options_.keyboard) director().queueKey(event.key);
            break;
        case Kind::Hover:
            if (options_.hover) director().queueHover(event.x, event.y);
            break;
        case Kind::HoverEnd:
            if (options_.hover) director().queueHoverEnd();
            break;
        default: break;
    }
}

void Player::showMessage(const std::string& title, const std::string& text) {
    // A dialog waits for the player; a script or a headless run must not wait for anyone.
    if (window_ && !scripted_) {
        window_->showMessage(title, text);
        clock_.restart();
        return;
    }
    // Headless or scripted, the line stands in for the dialog, so it is shown whatever the log's
    // verbosity.
    engine::warn("%s: %s", title.c_str(), text.c_str());
}

void Player::queueTouchDown(engine::Point designPoint) { director().queueTouchDownAt(0, designPoint); }

void Player::queueTouchMove(engine::Point designPoint) { director().queueTouchMoveAt(0, designPoint); }

void Player::queueTouchUp(engine::Point designPoint) { director().queueTouchUpAt(0, designPoint); }

void Player::queueBack() { director().queueBackKey(); }

void Player::queueKey(int key) { director().queueKey(key); }

void Player::queueHover(engine::Point designPoint) { director().queueHoverAt(designPoint); }

void Player::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    if (engine::Application* app = engine::Application::shared()) app->onBackground();
}

void Player::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (engine::Application* app = engine::Application::shared()) app->onForeground();
    clock_.restart();
}

bool Player::resizeWindow(int width, int height, std::string& problem) {
    if (!window_) {
        problem = "resize needs a window (the player runs headless)";
        return false;
    }
    window_->resize(width, height);
    return true;
}

bool Player::screenshot(const std::string& name, std::string& problem) {
    if (!drawsPictures_) {
        problem = "screenshot " + name + " cannot be taken: nothing is drawn (no GL context)";
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(options_.screenshotDir, error);
    if (error) {
        problem =
            "the screenshot folder " + options_.screenshotDir.string() + " cannot be made (" + error.message() + ")";
        return false;
    }
    const std::filesystem::path file = options_.screenshotDir / name;
    if (window_) return windowScreenshot(file, problem);
    // Drawn again, since a window's last frame is gone once it is shown.
    renderer_->drawFrame(director().runningScene(), director().frameDescription());
    int width = 0;
    int height = 0;
    surfaceSize(width, height);
    if (writeFramebufferPng(file.string(), width, height)) return true;
    problem = "screenshot " + file.string() + " cannot be written";
    return false;
}

bool Player::windowScreenshot(const std::filesystem::path& file, std::string& problem) {
    // What the window shows on the screen as its frames were presented, not the frame drawn again.
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string why;
    if (!window_->shownPicture(rgba, width, height, why)) {
        problem = "screenshot " + file.string() + " cannot be taken: " + why;
        return false;
    }
    if (engine::writePngFile(file.string(), width, height, rgba)) return true;
    problem = "screenshot " + file.string() + " cannot be written";
    return false;
}

bool Player::writeState(std::string& problem) {
    const std::string line = stateDump_->takeLine();
    std::ostream& out = stateFile_ ? static_cast<std::ostream&>(*stateFile_) : std::cout;
    out << line << '\n' << std::flush;
    if (out) return true;
    problem = "the state line cannot be written";
    return false;
}

}  // namespace hexstars::desktop
