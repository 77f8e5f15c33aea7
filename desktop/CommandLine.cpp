/*
 * Turns the words of the command line into a Parsed result. A parser walks the words once with a
 * shared read position: each option consumes its own word and perhaps the next, and a subcommand
 * name ends the walk and keeps the rest unread for the tool. The first problem found sets the
 * Error action, which stops the loop, so one message is reported. Defaults for the data and asset
 * folders are filled in last, since they depend on which options were given. Help and version
 * return before that step and so work with no data folder known.
 */
#include "desktop/CommandLine.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>

namespace hexstars::desktop {

namespace {

// Compared as typed (a double), so that "0.1" itself is in range.
constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 8.0;
// The random source keeps 32 bits of its seed: wider values would deal the same boards as
// narrower ones.
constexpr long kMinSeed = -2147483647L - 1;
constexpr long kMaxSeed = 2147483647L;

using Parsed = CommandLine::Parsed;

// Accepts the text only if the number fills all of it: "7x" stops before the end and gives none,
// as do "", "+7", " 7" and a value too large for long. A leading minus is read.
std::optional<long> parseLong(std::string_view text) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// from_chars also reads "inf" and "nan". The finite test matters for the latter, because a NaN is
// neither below the minimum nor above the maximum and would pass the range check. The range is
// tested before narrowing to float.
std::optional<float> parseScale(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    if (value < kMinScale || value > kMaxScale) return std::nullopt;
    return static_cast<float>(value);
}

// Walks the words, one option at a time.
class OptionParser {
public:
    // Keeps references to both arguments, so they must outlive the parser. parse() uses it as a
    // temporary and takes the result by value.
    OptionParser(const std::vector<std::string>& args, const CommandLine::Environment& environment)
        : args_(args), environment_(environment) {}

    // For "--data-dir /d store get K", the option consumes two words, "store" is read third, and
    // commandArgs becomes "get", "K". A subcommand name is recognised only where an option could
    // start: in "--script store" it is the file name.
    Parsed run() {
        while (next_ < args_.size() && parsed_.action != CommandLine::Action::Error) {
            const std::string& word = args_[next_++];
            if (word == "store" || word == "settings" || word == "scores" || word == "solve") {
                if (std::string extra = optionOtherThanDataDir(); !extra.empty()) {
                    return error(extra + " does not go with " + word + ": only --data-dir goes before it");
                }
                parsed_.action = word == "store"      ? CommandLine::Action::Store
                                 : word == "settings" ? CommandLine::Action::Settings
                                 : word == "scores"   ? CommandLine::Action::Scores
                                                      : CommandLine::Action::Solve;
                // next_ already points past the subcommand, so the words after it are copied
                // unchecked, even those beginning with a dash; their meaning is left to the tool.
                parsed_.commandArgs.assign(args_.begin() + static_cast<std::ptrdiff_t>(next_), args_.end());
                break;
            }
            if (word.empty() || word[0] != '-') {
                return error("unexpected word '" + word + "'");
            }
            option(word);
            // Leaves at once, so words after --help or --version are not examined, while a problem
            // before them is still reported instead.
            if (parsed_.action == CommandLine::Action::Help || parsed_.action == CommandLine::Action::Version) {
                return parsed_;
            }
        }
        if (parsed_.action == CommandLine::Action::Error) return parsed_;
        // Subcommands come through here as well as play, so they too get a data folder or an
        // error.
        return withDefaults();
    }

private:
    // Options read before the problem stay in the result; only the action and the message are
    // replaced.
    Parsed error(std::string problem) {
        parsed_.action = CommandLine::Action::Error;
        parsed_.problem = std::move(problem);
        return parsed_;
    }

    // For helpers that return nothing: the recorded Error action is what tells run() to stop.
    void fail(std::string problem) { error(std::move(problem)); }

    // The tools read and write the data folder only; any other option would be ignored.
    std::string optionOtherThanDataDir() const {
        // The set is sorted, so the name reported is the first alphabetically, not the first
        // typed: "--seed 7 --mute store" complains about --mute.
        for (const std::string& name : seen_) {
            if (name != "--data-dir") return name;
        }
        return "";
    }

    // The value of a valued option: after "=" or the next word.
    std::optional<std::string> valueOf(const std::string& name, const std::optional<std::string>& inlineValue) {
        if (inlineValue) return inlineValue;
        // The next word is taken whatever it looks like, which lets "--seed -5" work. Advancing
        // next_ here keeps run() from reading the value as an option.
        if (next_ >= args_.size()) {
            fail(name + " needs a value");
            return std::nullopt;
        }
        return args_[next_++];
    }

    bool firstTime(const std::string& name) {
        // insert() reports false when the name is already there, so "--seed=1 --seed=2" fails
        // instead of letting the last one win. The same set later tells which options were typed.
        if (seen_.insert(name).second) return true;
        fail(name + " is given twice");
        return false;
    }

    void option(const std::string& word) {
        std::string name = word;
        std::optional<std::string> inlineValue;
        // Only the first "=" splits, so "--data-dir=/a=b" has the value "/a=b". "--seed=" gives an
        // empty value, not a missing one, and setValue refuses it.
        if (auto equals = word.find('='); equals != std::string::npos) {
            name = word.substr(0, equals);
            inlineValue = word.substr(equals + 1);
        }
        if (name == "--help" || name == "-h" || name == "--version") {
            if (inlineValue) return fail(name + " takes no value");
            parsed_.action = name == "--version" ? CommandLine::Action::Version : CommandLine::Action::Help;
            return;
        }
        // The pointer leads into parsed_.options, so writing through it stores the flag directly.
        if (bool* flag = flagOption(name)) {
            if (inlineValue) return fail(name + " takes no value");
            // Checked after the name is known to be an option, so seen_ never holds unknown words.
            if (!firstTime(name)) return;
            *flag = !name.starts_with("--no-");
            return;
        }
        if (!isValuedOption(name)) return fail("unknown option '" + name + "'");
        if (!firstTime(name)) return;
        std::optional<std::string> value = valueOf(name, inlineValue);
        if (!value) return;
        setValue(name, *value);
    }

    // The option a flag sets (or, for "--no-...", clears); none for other words.
    bool* flagOption(const std::string& name) {
        // A "--no-" name must map to the positive field, because option() writes false for that
        // prefix and true otherwise: --no-hover sets hover to false, --mute sets mute to true.
        PlayerOptions& options = parsed_.options;
        if (name == "--mute") return &options.mute;
        if (name == "--headless") return &options.headless;
        if (name == "--glyphs") return &options.glyphs;
        if (name == "--no-keyboard") return &options.keyboard;
        if (name == "--no-hover") return &options.hover;
        if (name == "--verbose") return &options.verbose;
        return nullptr;
    }

    static bool isValuedOption(const std::string& name) {
        // Each name here needs a branch in setValue; without one its value would be read and
        // dropped without an error.
        static const std::set<std::string> kValued = {"--data-dir", "--scale", "--seed", "--script",
                                                      "--state-out", "--screenshot-dir", "--assets"};
        return kValued.count(name) != 0;
    }

    void setValue(const std::string& name, const std::string& value) {
        PlayerOptions& options = parsed_.options;
        // Refusing empty values here also lets withDefaults take an empty folder path to mean that
        // the option was not given.
        if (value.empty()) return fail(name + " needs a non-empty value");
        if (name == "--scale") {
            options.scale = parseScale(value);
            if (!options.scale) fail("--scale takes a number from 0.1 to 8, not '" + value + "'");
        } else if (name == "--seed") {
            options.seed = parseLong(value);
            // The emptiness test comes first because the comparisons read the value. Where long
            // has 64 bits, 2147483648 parses but is refused by the range.
            if (!options.seed || *options.seed < kMinSeed || *options.seed > kMaxSeed) {
                fail("--seed takes a whole number from " + std::to_string(kMinSeed) + " to " + std::to_string(kMaxSeed) +
                     ", not '" + value + "'");
            }
        } else if (name == "--data-dir") {
            options.dataDir = value;
        } else if (name == "--script") {
            options.script = value;
        } else if (name == "--state-out") {
            options.stateOut = value;
        } else if (name == "--screenshot-dir") {
            options.screenshotDir = value;
        } else if (name == "--assets") {
            options.assetRoot = value;
        }
    }

    Parsed withDefaults() {
        PlayerOptions& options = parsed_.options;
        // Asks what was typed rather than what the fields hold, so the check does not depend on
        // their defaults.
        const bool forScript = seen_.count("--state-out") || seen_.count("--screenshot-dir");
        if (parsed_.action == CommandLine::Action::Play && forScript && !options.script) {
            return error("--state-out and --screenshot-dir go with --script");
        }
        // The environment is consulted only without --data-dir, so a given folder works even when
        // neither variable is set.
        if (options.dataDir.empty()) options.dataDir = CommandLine::defaultDataDir(environment_);
        if (options.dataDir.empty()) return error("no data folder: give --data-dir, or set XDG_DATA_HOME or HOME");
        if (options.assetRoot.empty()) options.assetRoot = environment_.defaultAssetRoot;
        return parsed_;
    }

    const std::vector<std::string>& args_;
    const CommandLine::Environment& environment_;
    // Index of the next unread word; run() and valueOf() both advance it.
    std::size_t next_ = 0;
    std::set<std::string> seen_;
    Parsed parsed_;
};

}  // namespace

Parsed CommandLine::parse(const std::vector<std::string>& args, const Environment& environment) {
    return OptionParser(args, environment).run();
}

// A relative XDG_DATA_HOME is skipped as if unset: with "data" there and "/home/u" as home, the
// result is /home/u/.local/share/hexstars.
std::filesystem::path CommandLine::defaultDataDir(const Environment& environment) {
    const std::filesystem::path xdg = environment.xdgDataHome;
    if (!xdg.empty() && xdg.is_absolute()) return xdg / "hexstars";
    if (!environment.home.empty()) return std::filesystem::path(environment.home) / ".local" / "share" / "hexstars";
    return {};
}

const char* CommandLine::usage() {
    return "usage: hexstars [--help] [--version] [--data-dir DIR] [--assets DIR] [--mute] [--scale F] [--seed N] "
           "[--headless] [--glyphs] [--no-keyboard] [--no-hover] [--verbose] [--script FILE] [--state-out FILE] "
           "[--screenshot-dir DIR] | [--data-dir DIR] store|settings|scores|solve ...";
}

// The options, the scale and seed limits and the default folder are written out by hand here, so a
// change to the parser has to be repeated in this text and in usage().
std::string CommandLine::help() {
    return std::string(usage()) +
           "\n\n"
           "Plays Hexstars in a window (mouse = touch, Escape or Backspace = back), or headless.\n"
           "\n"
           "  --help               this text\n"
           "  --version            the version\n"
           "  --data-dir DIR       where the saved game and settings live\n"
           "                       (default $XDG_DATA_HOME/hexstars, else ~/.local/share/hexstars)\n"
           "  --assets DIR         the asset folder (strings.xml, pic/, sound/, fonts/)\n"
           "  --mute               the music switch off\n"
           "  --scale F            window size as F × 480 × 800 (default: fit the screen; 1 headless)\n"
           "  --seed N             seed of the random source, for replays, from -2147483648 to 2147483647\n"
           "                       (default: the clock)\n"
           "  --headless           draw offscreen, no window, no sound device\n"
           "  --glyphs             colour-blind-safe stars: each colour with a shape of its own\n"
           "  --no-keyboard        no keyboard play (arrows, Enter, M, R, S, H, Shift+H, 1-5); back still works\n"
           "  --no-hover           no light over the group under the mouse\n"
           "  --verbose            the engine's log on stderr (also HEXSTARS_LOG=1); warnings always\n"
           "  --script FILE        play a script: wait S, frames N, tap X Y, down X Y, up X Y, back,\n"
           "                       key NAME, hover X Y, background, foreground, screenshot NAME,\n"
           "                       state, # comment\n"
           "  --state-out FILE     append the script's state lines to FILE (default: standard output)\n"
           "  --screenshot-dir DIR where the script's screenshots go (default: the working folder)\n"
           "\n"
           "  store get KEY | set KEY int N | set KEY bool true|false | set KEY ints ROWSxCOLS v,v,... | list | dump\n"
           "  settings get KEY | set KEY N | list\n"
           "  scores [--json]      the ten best finished runs\n"
           "  solve [--seed N [--level L] | --saved | --board 10x11 v,v,...] [--beam W] [--threads T] [--json]\n"
           "                       the best line of pops for a board, beside the greedy line\n";
}

}  // namespace hexstars::desktop
