#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hexstars::desktop {

// One command of a player script.
struct ScriptCommand {
    enum class Kind { Wait, Frames, Tap, Down, Move, Up, Back, Key, Hover, Background, Foreground, Resize, Screenshot, State };

    Kind kind = Kind::Frames;
    int line = 0;            // 1-based line of the script it came from
    long frames = 0;         // Wait (seconds turned into whole frames of 1/60 s) and Frames
    float x = 0;             // Tap, Down, Move, Up, Hover: design points, origin bottom left;
    float y = 0;             // Resize: the window's width and height in pixels
    std::string name;        // Screenshot: a file name ending in ".png"; Key: the key's name
    int key = 0;             // Key: the engine's key code

    bool operator==(const ScriptCommand&) const = default;
};

// Why a script line was refused.
struct ScriptError {
    int line = 0;
    std::string message;
};

// A script as read: every command before the first malformed line, and that line's error.
struct Script {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;
};

// Reads player scripts: plain text, one command a line.
//
//   wait SECONDS      frames for that many seconds of 1/60 s (rounded to whole frames)
//   frames N          N frames
//   tap X Y           touch-began and touch-ended at (X, Y) in one frame
//   down X Y / up X Y one touch event, one frame
//   move X Y          the touch that is down moves to (X, Y), one frame
//   back              the back key, one frame
//   key NAME          one key press, one frame: left right up down enter space tab escape
//                     backspace m r h 1 2 3 4 5 (escape and backspace are the back key)
//   hover X Y         the pointer over (X, Y) with no touch down, one frame
//   background        the host goes to the background / comes back (no frame)
//   foreground
//   resize W H        the window resized to W × H pixels (no frame; refused headless)
//   screenshot NAME   a PNG of the current picture; NAME is a plain file name, ".png" added
//   state             one JSON line of the game's state
//   # comment         also after a command, set off by a blank
//
// Blank lines are skipped; lines may end in CR LF. Any input is safe: bytes that are not part
// of a command are reported, never trusted, and a line longer than kMaxLineLength (its line
// break not counted) is refused without reading further. A reader holds one line at a time, so
// a script of any length plays in bounded memory.
class ScriptReader {
public:
    // Reads commands from `in`, which must outlive the reader.
    explicit ScriptReader(std::istream& in) : in_(in) {}

    // The next command, or none at the end of the script or at its first malformed line (then
    // error() says which). A read error leaves the stream bad and ends the script.
    std::optional<ScriptCommand> next();
    // The first malformed line, once next() has reached it.
    const std::optional<ScriptError>& error() const { return error_; }

    // Reads a script line by line, up to its end or its first malformed line. A read error
    // leaves `in` bad (the commands read so far are returned).
    static Script read(std::istream& in);
    // Parses a whole script held in memory.
    static Script parse(std::string_view text);
    // Reads `in` to its end keeping no command: its first malformed line, or none.
    static std::optional<ScriptError> check(std::istream& in);

    // Longest line, bytes (without its line break).
    static constexpr std::size_t kMaxLineLength = 4096;
    // Largest N of `frames` and largest SECONDS of `wait` (in frames); more is refused.
    static constexpr long kMaxFrames = 1'000'000;
    // Largest |X| or |Y| of a touch, design points.
    static constexpr float kMaxCoordinate = 100'000;
    // Largest W or H of `resize`, pixels.
    static constexpr int kMaxWindowSide = 8192;
    // Longest screenshot name, characters.
    static constexpr std::size_t kMaxNameLength = 100;

private:
    std::istream& in_;
    std::string line_;
    int lineNumber_ = 0;
    bool ended_ = false;
    std::optional<ScriptError> error_;
};

}  // namespace hexstars::desktop
