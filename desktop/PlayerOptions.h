#pragma once

#include <filesystem>
#include <optional>

#include "desktop/PresentPath.h"

namespace hexstars::desktop {

// The engine's settings file (the prop counts), in the data folder beside the host store.
inline constexpr const char* kSettingsFileName = "settings.txt";

// What the command line asked the player to do.
struct PlayerOptions {
    // Where the host store ("host.sqlite") and the settings file live.
    std::filesystem::path dataDir;
    // The asset root (strings.xml, pic/, sound/, fonts/).
    std::filesystem::path assetRoot;
    // The desktop music switch off: the host bridge answers that music is off.
    bool mute = false;
    // Window size as a multiple of 480 × 800; none: fit the screen (windowed) or 1 (headless).
    std::optional<float> scale;
    // Seed of the shared random source; none: the clock.
    std::optional<long> seed;
    // Offscreen drawing, no window, no audio device.
    bool headless = false;
    // Colour-blind-safe stars: the game's glyph setting on for this run.
    bool glyphs = false;
    // The window's keys beyond back reach the game (arrows, Enter, Space, Tab, M, R, H, 1-5).
    bool keyboard = true;
    // The mouse moving over the window with no button down reaches the game (the hovered
    // group's light). A script hovers only with its own `hover` lines.
    bool hover = true;
    // The engine's info lines echoed on stderr too (--verbose, or HEXSTARS_LOG=1); warnings and
    // errors always are.
    bool verbose = false;
    std::optional<std::filesystem::path> script;
    // File the script's `state` lines are appended to; none: standard output.
    std::optional<std::filesystem::path> stateOut;
    // Folder the script's screenshots go to.
    std::filesystem::path screenshotDir = ".";
    // Every frame drawn and shown, changed or not (HEXSTARS_DRAW_EVERY_FRAME): the reference
    // that skipping unchanged frames is checked against.
    bool drawEveryFrame = false;
    // How the window shows its frames (HEXSTARS_PRESENT=surface or swap; chosen by the driver
    // by default).
    PresentPath present = PresentPath::Best;
    // At the end, one line on stderr of the frames stepped and drawn (HEXSTARS_FRAME_COUNTS).
    bool reportFrames = false;
    // Measuring runs (HEXSTARS_PIXEL_COUNTS): each frame shown is read back and compared with
    // the one before, the fragments its quads shade are counted, and both are reported at the
    // end beside the frame counts.
    bool countPixels = false;
    // Every drawn frame read back and its damage measured against what changed, reported with
    // the frame counts (HEXSTARS_DAMAGE_PROBE).
    bool probeDamage = false;
};

}  // namespace hexstars::desktop
