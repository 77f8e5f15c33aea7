#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "Classes/host/Globals.h"
#include "desktop/AssetFolder.h"
#include "desktop/CommandLine.h"
#include "desktop/DataFolder.h"
#include "desktop/MemoryPolicy.h"
#include "desktop/Player.h"
#include "desktop/cli/ScoresCommand.h"
#include "desktop/cli/SolveCommand.h"
#include "desktop/cli/StoreCommand.h"
#include "desktop/store/SharedSettingsFile.h"
#include "desktop/store/SqliteHostStore.h"
#include "engine/platform/SettingsStore.h"

#ifndef HEXSTARS_SOURCE_ASSETS
#error "HEXSTARS_SOURCE_ASSETS must name the source tree's assets folder"
#endif
#ifndef HEXSTARS_VERSION
#error "HEXSTARS_VERSION must give the player's version"
#endif

namespace {

using hexstars::desktop::CommandLine;

std::string environmentValue(const char* name) {
    // getenv gives null for an unset name, and a std::string must not be built from null.
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::filesystem::path executablePath() {
    std::error_code error;
    // The error_code overload keeps an unreadable /proc from throwing; main then passes an empty
    // path on to defaultAssetRoot.
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

// Writes `text` to standard output; 1 with a message when it cannot be written whole (a full
// disk, a closed pipe), else 0.
int printed(const std::string& text) {
    std::cout << text << std::flush;
    if (std::cout) return 0;
    std::fprintf(stderr, "hexstars: the output cannot be written\n");
    return 1;
}

int usageError(const std::string& problem) {
    std::fprintf(stderr, "hexstars: %s\n%s\n", problem.c_str(), CommandLine::usage());
    return 2;
}

// The tooling subcommands work on the data folder only: no window, no game.
int runTool(const CommandLine::Parsed& parsed) {
    const std::filesystem::path& dataDir = parsed.options.dataDir;
    if (std::optional<std::string> problem = hexstars::desktop::dataFolderProblem(dataDir)) {
        std::fprintf(stderr, "hexstars: %s\n", problem->c_str());
        return 1;
    }
    if (parsed.action == CommandLine::Action::Settings) {
        const std::string file = (dataDir / hexstars::desktop::kSettingsFileName).string();
        hexstars::SharedSettingsFile keeper(file, hexstars::kSettingsHeader, hexstars::SharedSettingsFile::Writing::Now);
        engine::SettingsStore& settings = engine::SettingsStore::shared();
        settings.setBackend(&keeper, file, hexstars::kSettingsHeader);
        const int status = hexstars::runSettingsCommand(parsed.commandArgs, std::cout, std::cerr);
        // The store lets go of the keeper before it goes.
        settings.reset();
        return status;
    }
    hexstars::StoreResult<std::unique_ptr<hexstars::SqliteHostStore>> store = hexstars::SqliteHostStore::open(dataDir);
    if (!store) {
        std::fprintf(stderr, "hexstars: %s\n", store.error().cause.c_str());
        return 1;
    }
    return hexstars::runStoreCommand(parsed.commandArgs, **store, std::cout, std::cerr);
}

// Mesa's software rasteriser starts a thread per core; this game's frames are small changes,
// and the threads' hand-offs cost more than they share out (clicking took 5 % more CPU with the
// default than with one, the idle menu 10 % more, under Xvfb). A count the user set is kept.
void useOneRasteriserThreadByDefault() { setenv("LP_NUM_THREADS", "1", 0); }

// HEXSTARS_PRESENT forces the window's present path: "surface" or "swap"; unset or anything
// else (with a warning) lets the player choose.
hexstars::desktop::PresentPath presentPath() {
    using hexstars::desktop::PresentPath;
    const std::string value = environmentValue("HEXSTARS_PRESENT");
    if (value == "surface") return PresentPath::Surface;
    if (value == "swap") return PresentPath::Swap;
    if (!value.empty()) {
        std::fprintf(stderr, "hexstars: HEXSTARS_PRESENT=%s is not surface or swap; the player chooses\n", value.c_str());
    }
    return PresentPath::Best;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed output pipe is a failed write that each command reports, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    hexstars::desktop::keepLargeBlocksMapped();
    const CommandLine::Environment environment{
        environmentValue("XDG_DATA_HOME"), environmentValue("HOME"),
        hexstars::desktop::defaultAssetRoot(executablePath(), HEXSTARS_SOURCE_ASSETS)};
    const CommandLine::Parsed parsed = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), environment);

    switch (parsed.action) {
        case CommandLine::Action::Error: return usageError(parsed.problem);
        case CommandLine::Action::Help: return printed(CommandLine::help());
        case CommandLine::Action::Version: return printed(std::string("hexstars ") + HEXSTARS_VERSION + "\n");
        case CommandLine::Action::Store:
        case CommandLine::Action::Settings: return runTool(parsed);
        case CommandLine::Action::Scores:
            return hexstars::runScoresCommand(parsed.commandArgs, parsed.options.dataDir, std::cout, std::cerr);
        case CommandLine::Action::Solve:
            return hexstars::runSolveCommand(parsed.commandArgs, parsed.options.dataDir, std::cout, std::cerr);
        case CommandLine::Action::Play: break;
    }
    useOneRasteriserThreadByDefault();
    hexstars::desktop::PlayerOptions options = parsed.options;
    const std::string everyFrame = environmentValue("HEXSTARS_DRAW_EVERY_FRAME");
    options.drawEveryFrame = !everyFrame.empty() && everyFrame != "0";
    options.reportFrames = !environmentValue("HEXSTARS_FRAME_COUNTS").empty();
    options.countPixels = !environmentValue("HEXSTARS_PIXEL_COUNTS").empty();
    options.probeDamage = !environmentValue("HEXSTARS_DAMAGE_PROBE").empty();
    options.reportFrames = options.reportFrames || options.countPixels || options.probeDamage;
    options.present = presentPath();
    options.verbose = options.verbose || environmentValue("HEXSTARS_LOG") == "1";
    hexstars::desktop::Player player(options);
    return player.run();
}
