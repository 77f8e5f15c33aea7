/*
 * Turns script text into commands, one line at a time. ScriptReader::next() pulls a line with
 * nextLine(), splits it with wordsOf() and gives the words to a LineParser, which checks them and
 * fills in one ScriptCommand or a problem text. The first bad line ends the reader for good, so
 * later calls give no more commands. The static helpers are loops over next() that differ in what
 * they keep: read() and parse() collect the commands, check() drops them.
 */
#include "desktop/ScriptReader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <sstream>

#include "engine/services/KeyCode.h"

namespace hexstars::desktop {

namespace {

using Kind = ScriptCommand::Kind;

constexpr double kFramesPerSecond = 60;
// Counted in bytes of the word, before escaping: 32 unprintable bytes show as 128 characters,
// since each becomes four.
constexpr std::size_t kShownWordLength = 32;

// CR counts as a blank because nextLine() leaves the CR of a CR LF in a line shorter than the
// limit; here it falls away with the other blanks.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words of one line up to a comment ("#" at the start of a word).
std::vector<std::string_view> wordsOf(std::string_view line) {
    // The words are views into `line`, so they are good only while that text stays unchanged.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        // Tested only where a word starts: "tap 1 2 # go" gives three words, while "tap#1" stays a
        // single word and is refused later as an unknown command.
        if (i == line.size() || line[i] == '#') break;
        std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A word as it may be shown in a message: printable ASCII, other bytes as \xNN, cut short.
std::string shown(std::string_view word) {
    std::string text;
    for (std::size_t i = 0; i < word.size() && i < kShownWordLength; ++i) {
        // Unsigned, so that a byte such as 0xff prints as \xff and not sign-extended to eight
        // digits.
        unsigned char c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f) {
            text += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            text += escape;
        }
    }
    if (word.size() > kShownWordLength) text += "...";
    return "'" + text + "'";
}

// The whole word must be a number: "1.5x" stops short of the end and is refused. from_chars
// ignores the locale and takes no leading '+'. It does accept "inf" and "nan", hence the isfinite
// test.
std::optional<double> parseNumber(std::string_view word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Whole decimal numbers only: "2.5" stops at the dot and is refused, and a value too large for
// long comes back as an error, not wrapped round.
std::optional<long> parseCount(std::string_view word) {
    long value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

struct NamedKey {
    std::string_view name;
    engine::KeyCode key;
};
// Names match exactly, case included, so "h" and "H" are different keys. The list in the message
// of keyName() is written by hand and has to follow this table.
constexpr NamedKey kNamedKeys[] = {
    {"left", engine::kKeyLeft},   {"right", engine::kKeyRight}, {"up", engine::kKeyUp},
    {"down", engine::kKeyDown},   {"enter", engine::kKeyEnter}, {"space", engine::kKeySpace},
    {"tab", engine::kKeyTab},     {"escape", engine::kKeyCancel}, {"backspace", engine::kKeyCancel},
    {"m", 'm'},                   {"r", 'r'},                   {"h", 'h'},
    {"s", 's'},
    {"1", '1'},                   {"2", '2'},                   {"3", '3'},
    {"4", '4'},                   {"5", '5'},
    // Shift+H: the hint that plans ahead.
    {"H", engine::kKeyShift + 'h'},
};

// Builds one command from the words of a line, or says what is wrong with it.
class LineParser {
public:
    LineParser(std::vector<std::string_view> words, int line) : words_(std::move(words)) { command_.line = line; }

    // Needs at least one word, which next() ensures by skipping blank lines. In each branch the &&
    // runs withArguments() first, so the checks after it can index words_[1] and words_[2] without
    // a test of their own. Whichever check fails has already set `problem`, and fail() only
    // supplies the empty result.
    std::optional<ScriptCommand> parse(std::string& problem) {
        const std::string_view verb = words_[0];
        if (verb == "wait") return withArguments(1, "SECONDS", problem) && seconds(problem) ? done(Kind::Wait) : fail();
        if (verb == "frames") return withArguments(1, "N", problem) && count(problem) ? done(Kind::Frames) : fail();
        if (verb == "tap") return withArguments(2, "X Y", problem) && point(problem) ? done(Kind::Tap) : fail();
        if (verb == "down") return withArguments(2, "X Y", problem) && point(problem) ? done(Kind::Down) : fail();
        if (verb == "move") return withArguments(2, "X Y", problem) && point(problem) ? done(Kind::Move) : fail();
        if (verb == "up") return withArguments(2, "X Y", problem) && point(problem) ? done(Kind::Up) : fail();
        if (verb == "key") return withArguments(1, "NAME", problem) && keyName(problem) ? done(Kind::Key) : fail();
        if (verb == "hover") return withArguments(2, "X Y", problem) && point(problem) ? done(Kind::Hover) : fail();
        if (verb == "back") return withArguments(0, "", problem) ? done(Kind::Back) : fail();
        if (verb == "background") return withArguments(0, "", problem) ? done(Kind::Background) : fail();
        if (verb == "foreground") return withArguments(0, "", problem) ? done(Kind::Foreground) : fail();
        if (verb == "resize") return withArguments(2, "W H", problem) && windowSize(problem) ? done(Kind::Resize) : fail();
        if (verb == "state") return withArguments(0, "", problem) ? done(Kind::State) : fail();
        if (verb == "screenshot") {
            return withArguments(1, "NAME", problem) && name(problem) ? done(Kind::Screenshot) : fail();
        }
        problem = "unknown command " + shown(verb);
        return std::nullopt;
    }

private:
    std::optional<ScriptCommand> done(Kind kind) {
        command_.kind = kind;
        return command_;
    }
    static std::optional<ScriptCommand> fail() { return std::nullopt; }

    bool withArguments(std::size_t count, const char* what, std::string& problem) {
        // The verb is a word too: "tap 3 4" has three words for two arguments.
        if (words_.size() == count + 1) return true;
        const std::string verb(words_[0]);
        problem = count == 0 ? verb + " takes no arguments" : verb + " takes " + what;
        return false;
    }

    bool seconds(std::string& problem) {
        auto value = parseNumber(words_[1]);
        if (!value || *value < 0) {
            problem = "wait takes seconds (a number, 0 or more), not " + shown(words_[1]);
            return false;
        }
        // Rounds to the nearest frame: "wait 0.5" gives 30 frames, "wait 0.01" gives 0.6 and so 1,
        // and "wait 0.008" gives 0.48 and so none.
        const double frames = std::round(*value * kFramesPerSecond);
        // Compared as a double, before the cast: a finite but huge value such as 1e300 does not
        // fit a long, and converting it would be undefined.
        if (frames > static_cast<double>(ScriptReader::kMaxFrames)) {
            problem = "wait is too long (at most " + std::to_string(ScriptReader::kMaxFrames) + " frames)";
            return false;
        }
        command_.frames = static_cast<long>(frames);
        return true;
    }

    bool count(std::string& problem) {
        auto value = parseCount(words_[1]);
        if (!value || *value < 0 || *value > ScriptReader::kMaxFrames) {
            problem = "frames takes a whole number from 0 to " + std::to_string(ScriptReader::kMaxFrames) + ", not " +
                      shown(words_[1]);
            return false;
        }
        command_.frames = *value;
        return true;
    }

    bool point(std::string& problem) {
        auto x = coordinate(words_[1], problem);
        // Y is parsed only when X was good, so the message names the first bad word and is not
        // overwritten by a second one.
        auto y = x ? coordinate(words_[2], problem) : std::nullopt;
        if (!x || !y) return false;
        command_.x = *x;
        command_.y = *y;
        return true;
    }

    bool windowSize(std::string& problem) {
        auto width = parseCount(words_[1]);
        auto height = parseCount(words_[2]);
        const auto fits = [](const std::optional<long>& side) {
            return side && *side >= 1 && *side <= ScriptReader::kMaxWindowSide;
        };
        if (!fits(width) || !fits(height)) {
            problem = "resize takes W H in whole pixels from 1 to " + std::to_string(ScriptReader::kMaxWindowSide) +
                      ", not " + shown(words_[1]) + " " + shown(words_[2]);
            return false;
        }
        // The size travels in the point's floats. Whole numbers up to kMaxWindowSide are exact in
        // a float, so the runner gets the same integers back when it casts.
        command_.x = static_cast<float>(*width);
        command_.y = static_cast<float>(*height);
        return true;
    }

    std::optional<float> coordinate(std::string_view word, std::string& problem) {
        auto value = parseNumber(word);
        if (!value || std::fabs(*value) > ScriptReader::kMaxCoordinate) {
            problem = std::string(words_[0]) + " takes X Y in design points, not " + shown(word);
            return std::nullopt;
        }
        return static_cast<float>(*value);
    }

    bool keyName(std::string& problem) {
        for (const NamedKey& named : kNamedKeys) {
            if (named.name != words_[1]) continue;
            // Keeps the name as well as the code, since "escape" and "backspace" share one code
            // and differ only here.
            command_.name = std::string(named.name);
            command_.key = named.key;
            return true;
        }
        problem = "key takes one of left right up down enter space tab escape backspace m r h H 1 2 3 4 5, not " +
                  shown(words_[1]);
        return false;
    }

    bool name(std::string& problem) {
        const std::string_view word = words_[1];
        // With '/' outside the allowed characters and no leading dot, a name cannot lead into
        // another folder, be "..", or make a hidden file.
        bool plain = !word.empty() && word.size() <= ScriptReader::kMaxNameLength && word[0] != '.';
        for (char c : word) plain = plain && isNameCharacter(c);
        if (!plain) {
            problem = "screenshot takes a plain file name (letters, digits, '.', '_', '-'; at most " +
                      std::to_string(ScriptReader::kMaxNameLength) + "), not " + shown(word);
            return false;
        }
        command_.name = std::string(word);
        constexpr std::string_view kExtension = ".png";
        // Added after the length check, so the final name can be four characters over
        // kMaxNameLength. "a" becomes "a.png" and "a.png" stays; the test is case-sensitive, so
        // "a.PNG" becomes "a.PNG.png".
        if (!command_.name.ends_with(kExtension)) command_.name += kExtension;
        return true;
    }

    std::vector<std::string_view> words_;
    ScriptCommand command_;
};

// Input means the text ended without a line break, and that last line still counts. Nothing means
// there was no text left or the read failed; the stream's state tells which.
enum class LineEnd { LineBreak, Input, Nothing, TooLong };

// The next line into `line`, without its line break (LF, or CR LF); how it ended. Reads no
// more than the longest line allowed and its line break, byte by byte from the stream's buffer
// (a read error there leaves the stream bad).
LineEnd nextLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    // Stops a second read after the end or an error, as both leave a state bit set below.
    if (!in.good() || !buffer) return LineEnd::Nothing;
    using Traits = std::streambuf::traits_type;
    try {
        for (Traits::int_type c = buffer->sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = buffer->sbumpc()) {
            if (c == '\n') return LineEnd::LineBreak;
            if (line.size() < ScriptReader::kMaxLineLength) {
                line.push_back(Traits::to_char_type(c));
                continue;
            }
            // A full line may still end in CR LF: the CR belongs to its line break.
            if (c != '\r') return LineEnd::TooLong;
            // Only the byte after the CR decides. LF makes this a line of exactly the longest
            // length, the end of input drops the CR and keeps the line, and anything else makes it
            // too long.
            c = buffer->sbumpc();
            if (c == '\n') return LineEnd::LineBreak;
            if (Traits::eq_int_type(c, Traits::eof())) break;
            return LineEnd::TooLong;
        }
    } catch (...) {
        // Calling the buffer directly goes round the istream's own handling of exceptions, so a
        // throw from underflow() has to be turned into badbit here. The part of the line read so
        // far is dropped.
        in.setstate(std::ios::badbit);
        return LineEnd::Nothing;
    }
    // sbumpc() does not touch the stream's state, so the end is recorded by hand.
    in.setstate(std::ios::eofbit);
    return line.empty() ? LineEnd::Nothing : LineEnd::Input;
}

}  // namespace

std::optional<ScriptCommand> ScriptReader::next() {
    while (!ended_) {
        // Counted for blank and comment lines too, so the numbers match what an editor shows.
        ++lineNumber_;
        const LineEnd end = nextLine(in_, line_);
        // Set before the line is parsed: a last line without a line break still yields its
        // command, and the call after it returns none.
        ended_ = end != LineEnd::LineBreak;
        if (end == LineEnd::Nothing) break;
        if (end == LineEnd::TooLong) {
            error_ = ScriptError{lineNumber_, "the line is longer than " + std::to_string(kMaxLineLength) + " bytes"};
            break;
        }
        std::vector<std::string_view> words = wordsOf(line_);
        if (words.empty()) continue;
        std::string problem;
        // The words point into line_, which the next nextLine() overwrites. The parser is gone by
        // then, and the command holds its own copy of any name.
        std::optional<ScriptCommand> command = LineParser(std::move(words), lineNumber_).parse(problem);
        if (command) return command;
        error_ = ScriptError{lineNumber_, problem};
        break;
    }
    ended_ = true;
    return std::nullopt;
}

Script ScriptReader::read(std::istream& in) {
    Script script;
    ScriptReader reader(in);
    while (std::optional<ScriptCommand> command = reader.next()) script.commands.push_back(std::move(*command));
    script.error = reader.error();
    return script;
}

Script ScriptReader::parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    return read(in);
}

// Uses up the stream, so playing the script afterwards needs it rewound. A read error is no
// ScriptError: the result is then none and only the bad state of `in` shows it.
std::optional<ScriptError> ScriptReader::check(std::istream& in) {
    ScriptReader reader(in);
    while (reader.next()) {
    }
    return reader.error();
}

}  // namespace hexstars::desktop
