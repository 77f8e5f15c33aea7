#pragma once

#include <string>
#include <vector>

#include "desktop/ScriptReader.h"

namespace hexstars::desktop {

class ScriptTarget;

// Plays script commands on a target, in order, at a fixed frame of 1/60 s:
//   wait, frames   that many frames
//   tap            touch-down and touch-up queued, then one frame
//   down, up, back the event queued, then one frame
//   background, foreground, screenshot, state   no frame
class ScriptRunner {
public:
    struct Outcome {
        enum class End {
            Finished,  // every command ran
            Stopped,   // the player ended first (exit, window closed)
            Failed,    // a screenshot or state line could not be written
            Refused,   // a malformed line came up as the script was read
        };
        End end = End::Finished;
        int line = 0;         // Failed, Refused: the script line
        std::string problem;  // Failed, Refused: why
    };

    static Outcome run(const std::vector<ScriptCommand>& commands, ScriptTarget& target);
    // Plays commands as `reader` reads them, up to the end of its script or its first
    // malformed line.
    static Outcome run(ScriptReader& reader, ScriptTarget& target);
};

}  // namespace hexstars::desktop
