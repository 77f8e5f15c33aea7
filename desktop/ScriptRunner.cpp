/*
 * Plays parsed commands on a ScriptTarget by queueing input and stepping frames. Both run()
 * overloads hand each command to runCommand() and stop at the first one that returns false, which
 * has by then filled in the outcome. An outcome left untouched means Finished.
 */
#include "desktop/ScriptRunner.h"

#include "desktop/ScriptTarget.h"

namespace hexstars::desktop {

namespace {

using Kind = ScriptCommand::Kind;
using End = ScriptRunner::Outcome::End;

// Zero frames, as from "wait 0", step nothing and count as success. A false from the target ends
// the wait at once, however many frames are left.
bool stepFrames(ScriptTarget& target, long frames) {
    for (long i = 0; i < frames; ++i) {
        if (!target.stepFrame()) return false;
    }
    return true;
}

// Runs one command; false when the script is to stop, with the outcome filled in.
bool runCommand(const ScriptCommand& command, ScriptTarget& target, ScriptRunner::Outcome& outcome) {
    const engine::Point point{command.x, command.y};
    std::string problem;
    bool going = true;
    switch (command.kind) {
        // Both kinds count in frames by now, as the reader has already converted the seconds.
        case Kind::Wait:
        case Kind::Frames: going = stepFrames(target, command.frames); break;
        case Kind::Tap:
            // Both events go in before the single step, so the same frame delivers the press and
            // its release.
            target.queueTouchDown(point);
            target.queueTouchUp(point);
            going = target.stepFrame();
            break;
        case Kind::Down:
            target.queueTouchDown(point);
            going = target.stepFrame();
            break;
        case Kind::Move:
            target.queueTouchMove(point);
            going = target.stepFrame();
            break;
        case Kind::Up:
            target.queueTouchUp(point);
            going = target.stepFrame();
            break;
        case Kind::Back:
            target.queueBack();
            going = target.stepFrame();
            break;
        case Kind::Key:
            target.queueKey(command.key);
            going = target.stepFrame();
            break;
        case Kind::Hover:
            target.queueHover(point);
            going = target.stepFrame();
            break;
        case Kind::Background: target.enterBackground(); break;
        case Kind::Foreground: target.enterForeground(); break;
        case Kind::Resize:
        case Kind::Screenshot:
        case Kind::State: {
            bool written = false;
            if (command.kind == Kind::Resize) {
                // These casts lose nothing: the reader stored whole pixels.
                written = target.resizeWindow(static_cast<int>(command.x), static_cast<int>(command.y), problem);
            } else {
                written = command.kind == Kind::State ? target.writeState(problem)
                                                      : target.screenshot(command.name, problem);
            }
            if (written) break;
            // These three step no frame, so a false here is a failure with a reason, not the
            // player ending.
            outcome = {End::Failed, command.line, problem};
            return false;
        }
    }
    // Also applies when the last command's frame ends the player: the script is then Stopped, not
    // Finished.
    if (!going) outcome = {End::Stopped, command.line, {}};
    return going;
}

}  // namespace

ScriptRunner::Outcome ScriptRunner::run(const std::vector<ScriptCommand>& commands, ScriptTarget& target) {
    Outcome outcome;
    for (const ScriptCommand& command : commands) {
        if (!runCommand(command, target, outcome)) return outcome;
    }
    return outcome;
}

ScriptRunner::Outcome ScriptRunner::run(ScriptReader& reader, ScriptTarget& target) {
    Outcome outcome;
    // Each command is played before the next line is read, so a malformed line is reported only
    // after the commands ahead of it have taken effect.
    while (std::optional<ScriptCommand> command = reader.next()) {
        if (!runCommand(*command, target, outcome)) return outcome;
    }
    // Reached only when the reader gave no more commands; a command that stops or fails returns
    // above and keeps its own outcome.
    if (reader.error()) outcome = {End::Refused, reader.error()->line, reader.error()->message};
    return outcome;
}

}  // namespace hexstars::desktop
