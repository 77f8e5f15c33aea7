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
#include "desktop/MemoryPolicy.h"
#include "desktop/Player.h"
#include "desktop/cli/ScoresCommand.h"
#include "desktop/cli/SolveCommand.h"
#include "desktop/cli/StoreCommand.h"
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
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::filesystem::path executablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

int usageError(const std::string& problem) {
    std::fprintf(stderr, "hexstars: %s\n%s\n", problem.c_str(), CommandLine::usage());
    return 2;
}

// The tooling subcommands work on the data folder only: no window, no game.
int runTool(const CommandLine::Parsed& parsed) {
    const std::filesystem::path& dataDir = parsed.options.dataDir;
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        std::fprintf(stderr, "hexstars: the data folder %s cannot be made (%s)\n", dataDir.c_str(),
                     error.message().c_str());
        return 1;
    }
    if (parsed.action == CommandLine::Action::Settings) {
        engine::SettingsStore::shared().setFile((dataDir / hexstars::desktop::kSettingsFileName).string(), hexstars::kSettingsHeader);
        return hexstars::runSettingsCommand(parsed.commandArgs, std::cout, std::cerr);
    }
    std::string problem;
    std::unique_ptr<hexstars::SqliteHostStore> store = hexstars::SqliteHostStore::open(dataDir, &problem);
    if (!store) {
        std::fprintf(stderr, "hexstars: %s\n", problem.c_str());
        return 1;
    }
    return hexstars::runStoreCommand(parsed.commandArgs, *store, std::cout, std::cerr);
}

// Mesa's software rasteriser starts a thread per core; this game's frames are small changes,
// and the threads' hand-offs cost more than they share out (clicking took 5 % more CPU with the
// default than with one, the idle menu 10 % more, under Xvfb). A count the user set is kept.
void useOneRasteriserThreadByDefault() { setenv("LP_NUM_THREADS", "1", 0); }

}  // namespace

int main(int argc, char** argv) {
    hexstars::desktop::keepLargeBlocksMapped();
    const CommandLine::Environment environment{
        environmentValue("XDG_DATA_HOME"), environmentValue("HOME"),
        hexstars::desktop::defaultAssetRoot(executablePath(), HEXSTARS_SOURCE_ASSETS)};
    const CommandLine::Parsed parsed = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), environment);

    switch (parsed.action) {
        case CommandLine::Action::Error: return usageError(parsed.problem);
        case CommandLine::Action::Help: std::cout << CommandLine::help(); return 0;
        case CommandLine::Action::Version: std::cout << "hexstars " << HEXSTARS_VERSION << "\n"; return 0;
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
    options.verbose = options.verbose || environmentValue("HEXSTARS_LOG") == "1";
    hexstars::desktop::Player player(options);
    return player.run();
}
