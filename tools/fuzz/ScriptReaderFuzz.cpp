// The player's script reader on any text: every command it accepts is within its documented
// bounds, in line order, and reads back the same when written out again; a refused line is
// reported with its number and a message of printable characters only.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "desktop/ScriptReader.h"

namespace {

using hexstars::desktop::Script;
using hexstars::desktop::ScriptCommand;
using hexstars::desktop::ScriptReader;
using Kind = ScriptCommand::Kind;

// Aborts instead of using assert, so a broken rule stops the run in builds with NDEBUG as well.
void require(bool condition) {
    if (!condition) std::abort();
}

// Must pass before lineFor sees the command, since lineFor relies on these limits without checking
// them again. Kinds that carry no argument fall to the default and pass.
bool withinBounds(const ScriptCommand& command) {
    switch (command.kind) {
    case Kind::Wait:
    case Kind::Frames:
        return command.frames >= 0 && command.frames <= ScriptReader::kMaxFrames;
    case Kind::Tap:
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::Hover:
        return std::isfinite(command.x) && std::isfinite(command.y) && std::fabs(command.x) <= ScriptReader::kMaxCoordinate &&
               std::fabs(command.y) <= ScriptReader::kMaxCoordinate;
    case Kind::Screenshot: {
        const std::string& name = command.name;
        // The 4 is the length of ".png", which the reader may add to a name already at its
        // longest. Refusing a leading dot also rules out a bare ".png".
        if (name.empty() || name.size() > ScriptReader::kMaxNameLength + 4 || name[0] == '.' || !name.ends_with(".png")) return false;
        for (char c : name) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
            if (!plain) return false;
        }
        return true;
    }
    case Kind::Key:
        return !command.name.empty() && command.key != 0;
    case Kind::Resize:
        // Width and height share x and y with the pointer commands, so whole numbers are demanded
        // here. lineFor casts them to int, and 640.5 would read back as 640.
        return command.x >= 1 && command.y >= 1 && command.x <= ScriptReader::kMaxWindowSide &&
               command.y <= ScriptReader::kMaxWindowSide && command.x == std::floor(command.x) &&
               command.y == std::floor(command.y);
    default:
        return true;
    }
}

// The command as a script line that reads back as the same command.
std::string lineFor(const ScriptCommand& command) {
    char text[160];
    switch (command.kind) {
    case Kind::Wait:
        // The command holds frames while the script line holds seconds, at 60 frames a second: 90
        // frames become "wait 1.5". Seventeen significant digits carry the double through text
        // unchanged, so the reader gets the same quotient to turn back into frames.
        std::snprintf(text, sizeof text, "wait %.17g", static_cast<double>(command.frames) / 60.0);
        return text;
    case Kind::Frames:
        std::snprintf(text, sizeof text, "frames %ld", command.frames);
        return text;
    case Kind::Tap:
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::Hover: {
        const char* verb = command.kind == Kind::Tap    ? "tap"
                           : command.kind == Kind::Down ? "down"
                           : command.kind == Kind::Move ? "move"
                           : command.kind == Kind::Up   ? "up"
                                                        : "hover";
        // Nine significant digits are enough to bring any float back exactly.
        std::snprintf(text, sizeof text, "%s %.9g %.9g", verb, static_cast<double>(command.x), static_cast<double>(command.y));
        return text;
    }
    case Kind::Back:
        return "back";
    case Kind::Key:
        return "key " + command.name;
    case Kind::Resize:
        std::snprintf(text, sizeof text, "resize %d %d", static_cast<int>(command.x), static_cast<int>(command.y));
        return text;
    case Kind::Background:
        return "background";
    case Kind::Foreground:
        return "foreground";
    case Kind::State:
        return "state";
    case Kind::Screenshot: {
        // The reader adds ".png" to a name without it; a name written without the added
        // extension reads back the same, also when the name was already at its longest.
        const std::string stem = command.name.substr(0, command.name.size() - 4);
        // "a.png" is written as "a". "a.png.png" has the stem "a.png", which would read back as
        // "a.png", so there the whole name is written.
        return "screenshot " + (stem.ends_with(".png") ? command.name : stem);
    }
    }
    // Reached by a kind without a case above. A new kind needs one, or the round trip has no text
    // to read back.
    return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Script script = ScriptReader::parse(text);

    // Line numbers start at 1, so 0 lets a command on the first line pass.
    int lastLine = 0;
    std::string rewritten;
    for (const ScriptCommand& command : script.commands) {
        require(command.line > lastLine);
        require(withinBounds(command));
        lastLine = command.line;
        rewritten += lineFor(command) + "\n";
    }
    if (script.error) {
        // No command may come from the refused line or from one after it. The commands before it
        // still take part in the round trip below.
        require(script.error->line > lastLine);
        require(!script.error->message.empty());
        // Bytes from 0x80 up fail whether char is signed (negative, below 0x20) or unsigned (above
        // 0x7e).
        for (char c : script.error->message) require(c >= 0x20 && c < 0x7f);
    }

    const Script again = ScriptReader::parse(rewritten);
    require(!again.error);
    require(again.commands.size() == script.commands.size());
    for (std::size_t i = 0; i < again.commands.size(); ++i) {
        ScriptCommand expected = script.commands[i];
        expected.line = static_cast<int>(i) + 1;
        require(again.commands[i] == expected);
    }
    return 0;
}
