#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "desktop/PlayerOptions.h"

namespace hexstars::desktop {

// The player's command line: options, then optionally a tooling subcommand and its words.
//   hexstars [OPTIONS]                       play
//   hexstars [--data-dir DIR] store ...      the host store (see StoreCommand.h)
//   hexstars [--data-dir DIR] settings ...   the engine's settings file
//   hexstars [--data-dir DIR] scores [--json] the best finished runs
//   hexstars [--data-dir DIR] solve ...      the best line for a board (see SolveCommand.h)
// Options take their value as the next word or after "=" (--seed=7).
class CommandLine {
public:
    enum class Action { Play, Store, Settings, Scores, Solve, Help, Version, Error };

    // What the process reads from its surroundings for the defaults.
    struct Environment {
        std::string xdgDataHome;                // $XDG_DATA_HOME ("" when unset)
        std::string home;                       // $HOME ("" when unset)
        std::filesystem::path defaultAssetRoot; // used without --assets
    };

    struct Parsed {
        Action action = Action::Play;
        PlayerOptions options;
        // Store, Settings, Scores and Solve: the words after the subcommand name.
        std::vector<std::string> commandArgs;
        // Error: what is wrong, in one line.
        std::string problem;
    };

    // `args` are the words after the program name.
    static Parsed parse(const std::vector<std::string>& args, const Environment& environment);
    // The data folder without --data-dir: $XDG_DATA_HOME/hexstars when that is an absolute
    // path, else $HOME/.local/share/hexstars; empty when neither is known.
    static std::filesystem::path defaultDataDir(const Environment& environment);

    // One usage line (for errors on stderr).
    static const char* usage();
    // The whole --help text.
    static std::string help();
};

}  // namespace hexstars::desktop
