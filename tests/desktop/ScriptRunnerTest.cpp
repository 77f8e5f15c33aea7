/*
 * Checks which calls ScriptRunner makes on its target, and in what order. Each script goes through
 * the real ScriptReader, then runs against a target that does nothing but note the calls in a
 * list, which is compared as a whole. Switches on that target make the player end after a number
 * of frames or a screenshot fail, to show how the outcome names the reason and the script line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/ScriptReader.h"
#include "desktop/ScriptRunner.h"
#include "desktop/ScriptTarget.h"
#include "engine/services/KeyCode.h"

namespace hexstars::desktop {
namespace {

using End = ScriptRunner::Outcome::End;

// Writes down what the runner asks for, one word each, frames counted in runs ("frames 3").
class RecordingTarget : public ScriptTarget {
public:
    // Steps in a row are merged: after "frames 29" the next one reads the number behind the seven
    // characters of "frames " and writes "frames 30". Any other call in between starts a new
    // entry.
    bool stepFrame() override {
        ++framesStepped;
        if (!calls.empty() && calls.back().rfind("frames ", 0) == 0) {
            calls.back() = "frames " + std::to_string(std::stoi(calls.back().substr(7)) + 1);
        } else {
            calls.push_back("frames 1");
        }
        // False on the step that reaches the limit, so with a limit of 40 the 40th frame is
        // counted and ends the run.
        return framesStepped < endAfterFrames;
    }
    void queueTouchDown(engine::Point p) override { calls.push_back("down " + text(p)); }
    void queueTouchMove(engine::Point p) override { calls.push_back("move " + text(p)); }
    void queueTouchUp(engine::Point p) override { calls.push_back("up " + text(p)); }
    void queueBack() override { calls.push_back("back"); }
    void queueKey(int key) override { calls.push_back("key " + std::to_string(key)); }
    void queueHover(engine::Point p) override { calls.push_back("hover " + text(p)); }
    void enterBackground() override { calls.push_back("background"); }
    void enterForeground() override { calls.push_back("foreground"); }
    bool screenshot(const std::string& name, std::string& problem) override {
        // Noted before the result is decided, so a failed screenshot appears in the list as well.
        calls.push_back("screenshot " + name);
        if (screenshotsWork) return true;
        problem = "no picture";
        return false;
    }
    bool resizeWindow(int width, int height, std::string&) override {
        calls.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
        return true;
    }
    bool writeState(std::string& problem) override {
        calls.push_back("state");
        return true;
    }

    // Cuts coordinates to whole numbers, so test points should be whole too.
    static std::string text(engine::Point p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }

    std::vector<std::string> calls;
    long framesStepped = 0;
    // High enough that the player does not end by itself unless a test lowers it.
    long endAfterFrames = 1'000'000'000;
    bool screenshotsWork = true;
};

// Going through the reader gives the commands their line numbers, which the outcomes report.
std::vector<ScriptCommand> commandsOf(const char* text) {
    Script script = ScriptReader::parse(text);
    EXPECT_FALSE(script.error) << script.error->message;
    return script.commands;
}

TEST(ScriptRunner, GivesEachCommandItsEventsAndFrames) {
    RecordingTarget target;
    const ScriptRunner::Outcome outcome = ScriptRunner::run(
        commandsOf(
            "wait 0.5\ntap 240 260\ndown 1 2\nmove 5 6\nup 3 4\nback\nbackground\nframes 2\nforeground\nscreenshot a\nresize 300 500\nstate"),
        target);
    EXPECT_EQ(outcome.end, End::Finished);
    // Half a second is 30 frames. A tap queues down and up together and then takes one frame,
    // while separate touch commands and "back" take one each. Background, foreground, screenshot,
    // resize and state take none.
    const std::vector<std::string> expected{
        "frames 30", "down 240,260", "up 240,260", "frames 1", "down 1,2",   "frames 1",         "move 5,6", "frames 1", "up 3,4", "frames 1",
        "back",      "frames 1",     "background", "frames 2", "foreground", "screenshot a.png", "resize 300x500", "state"};
    EXPECT_EQ(target.calls, expected);
}

TEST(ScriptRunner, AKeyAndAHoverTakeOneFrameEach) {
    RecordingTarget target;
    ScriptRunner::run(commandsOf("key h\nhover 10 20\nkey enter"), target);
    const std::vector<std::string> expected{"key " + std::to_string('h'), "frames 1", "hover 10,20", "frames 1",
                                            "key " + std::to_string(engine::kKeyEnter), "frames 1"};
    EXPECT_EQ(target.calls, expected);
}

TEST(ScriptRunner, StopsWhenThePlayerEndsAndSaysOnWhichLine) {
    RecordingTarget target;
    target.endAfterFrames = 40;
    const ScriptRunner::Outcome outcome = ScriptRunner::run(commandsOf("wait 0.5\n\nwait 0.5\nstate"), target);
    EXPECT_EQ(outcome.end, End::Stopped);
    EXPECT_EQ(outcome.line, 3);
    EXPECT_EQ(target.framesStepped, 40);
    EXPECT_EQ(target.calls, std::vector<std::string>{"frames 40"}) << "nothing runs after the player ended";
}

TEST(ScriptRunner, FailsOnAScreenshotThatCannotBeTaken) {
    RecordingTarget target;
    target.screenshotsWork = false;
    const ScriptRunner::Outcome outcome = ScriptRunner::run(commandsOf("state\nscreenshot menu\nstate"), target);
    EXPECT_EQ(outcome.end, End::Failed);
    EXPECT_EQ(outcome.line, 2);
    // The target's own text is passed on unchanged.
    EXPECT_EQ(outcome.problem, "no picture");
    // The failure ends the script, so the last "state" is missing from the list.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"state", "screenshot menu.png"}));
}

}  // namespace
}  // namespace hexstars::desktop
