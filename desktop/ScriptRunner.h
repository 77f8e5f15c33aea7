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
        };
        End end = End::Finished;
        int line = 0;         // Failed: the script line
        std::string problem;  // Failed: why
    };

    static Outcome run(const std::vector<ScriptCommand>& commands, ScriptTarget& target);
};

}  // namespace hexstars::desktop
