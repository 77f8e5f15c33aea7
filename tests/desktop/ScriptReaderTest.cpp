/*
 * Checks how script text turns into commands and how a malformed line ends the reading. Two tables
 * of single lines, good and bad, feed parameterised tests; the tests after them cover whole
 * scripts, streams and the line length limit. The same rules are reached four ways: `parse` takes
 * a string, `read` a stream, `next` gives one command at a time, and `check` reports just the
 * first error. On a bad line the error carries its number, counted with blank and comment lines,
 * and the commands before it are kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "desktop/ScriptReader.h"
#include "engine/services/KeyCode.h"

namespace hexstars::desktop {
namespace {

using Kind = ScriptCommand::Kind;

ScriptCommand command(Kind kind, long frames = 0, float x = 0, float y = 0, std::string name = {}) {
    ScriptCommand made;
    made.kind = kind;
    made.line = 1;
    made.frames = frames;
    made.x = x;
    made.y = y;
    made.name = std::move(name);
    return made;
}

// Keeps the name as typed beside the code it stands for: "key H" has the name "H" and the code
// kKeyShift + 'h'.
ScriptCommand keyCommand(const char* name, int key) {
    ScriptCommand made = command(ScriptCommand::Kind::Key, 0, 0, 0, name);
    made.key = key;
    return made;
}

struct GoodLine {
    const char* text;
    ScriptCommand expected;
};

// Empty, but needed: gtest ties a parameter type and its list of values to one class, so good and
// bad lines each have their own.
class ScriptReaderGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptReaderGoodLine, ReadsTheCommand) {
    const Script script = ScriptReader::parse(GetParam().text);
    // gtest evaluates the streamed message just when the check fails, which is when there is an
    // error to take it from.
    ASSERT_FALSE(script.error) << script.error->message;
    // Fatal on a wrong count, so the index below stays in range.
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0], GetParam().expected) << "line: " << GetParam().text;
}

// Seconds become frames at 60 a second, rounded to the nearest: 0.4 gives 24, 0.008 is 0.48 frames
// and gives 0, 0.009 is 0.54 and gives 1. A million frames is the largest count accepted. A
// screenshot name gets ".png" unless it has it already. Spaces and tabs around words, a trailing
// CR and everything from "#" on do not count. A capital letter as a key means the small letter
// with shift.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptReaderGoodLine,
    ::testing::Values(GoodLine{"wait 1", command(Kind::Wait, 60)},
                      GoodLine{"wait 0.4", command(Kind::Wait, 24)},
                      GoodLine{"wait 0", command(Kind::Wait, 0)},
                      GoodLine{"wait 0.008", command(Kind::Wait, 0)},
                      GoodLine{"wait 0.009", command(Kind::Wait, 1)},
                      GoodLine{"wait 2.5e0", command(Kind::Wait, 150)},
                      GoodLine{"frames 7", command(Kind::Frames, 7)},
                      GoodLine{"frames 0", command(Kind::Frames, 0)},
                      GoodLine{"frames 1000000", command(Kind::Frames, 1'000'000)},
                      GoodLine{"tap 240 260", command(Kind::Tap, 0, 240, 260)},
                      GoodLine{"tap -5.5 900.25", command(Kind::Tap, 0, -5.5f, 900.25f)},
                      GoodLine{"down 1 2", command(Kind::Down, 0, 1, 2)},
                      GoodLine{"move 5 6", command(Kind::Move, 0, 5, 6)},
                      GoodLine{"up 3 4", command(Kind::Up, 0, 3, 4)},
                      GoodLine{"back", command(Kind::Back)},
                      GoodLine{"background", command(Kind::Background)},
                      GoodLine{"foreground", command(Kind::Foreground)},
                      GoodLine{"state", command(Kind::State)},
                      GoodLine{"resize 300 500", command(Kind::Resize, 0, 300, 500)},
                      GoodLine{"screenshot menu", command(Kind::Screenshot, 0, 0, 0, "menu.png")},
                      GoodLine{"screenshot level-1_intro.png", command(Kind::Screenshot, 0, 0, 0, "level-1_intro.png")},
                      GoodLine{"  \ttap   1\t2  ", command(Kind::Tap, 0, 1, 2)},
                      GoodLine{"tap 1 2 # new game", command(Kind::Tap, 0, 1, 2)},
                      GoodLine{"back\r", command(Kind::Back)},
                      GoodLine{"hover 100 40", command(Kind::Hover, 0, 100, 40)},
                      GoodLine{"key left", keyCommand("left", engine::kKeyLeft)},
                      GoodLine{"key enter", keyCommand("enter", engine::kKeyEnter)},
                      GoodLine{"key space", keyCommand("space", ' ')},
                      GoodLine{"key tab", keyCommand("tab", engine::kKeyTab)},
                      GoodLine{"key escape", keyCommand("escape", engine::kKeyCancel)},
                      GoodLine{"key h", keyCommand("h", 'h')},
                      GoodLine{"key H", keyCommand("H", engine::kKeyShift + 'h')},
                      GoodLine{"key 5", keyCommand("5", '5')}));

struct BadLine {
    const char* text;
    // Just a part of the message, so its other wording can change without breaking the case.
    const char* messagePart;
};

class ScriptReaderBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptReaderBadLine, IsRefusedWithItsLineNumber) {
    const std::string text = std::string("state\n\n# fine so far\n") + GetParam().text + "\nstate\n";
    const Script script = ScriptReader::parse(text);
    ASSERT_TRUE(script.error) << "accepted: " << GetParam().text;
    EXPECT_EQ(script.error->line, 4);
    EXPECT_NE(script.error->message.find(GetParam().messagePart), std::string::npos)
        << "message: " << script.error->message;
    EXPECT_EQ(script.commands.size(), 1u) << "the commands before the bad line are kept, none after";
}

// Several cases sit right beside an accepted one: 1000001 frames is one above the limit, and "wait
// 100000" would be 6,000,000 frames. In "up 1 # 2" the comment swallows the second coordinate.
// "nan" and "inf" are refused although common number parsers accept them. Command and key names
// are case-sensitive, so "TAP" and "key Left" fail. Screenshot names with a slash or a leading dot
// are refused, which rules out "../up".
INSTANTIATE_TEST_SUITE_P(
    Mistakes, ScriptReaderBadLine,
    ::testing::Values(BadLine{"tapp 1 2", "unknown command 'tapp'"},
                      BadLine{"TAP 1 2", "unknown command"},
                      BadLine{"tap 1", "tap takes X Y"},
                      BadLine{"tap 1 2 3", "tap takes X Y"},
                      BadLine{"tap x 2", "'x'"},
                      BadLine{"tap 1 nan", "'nan'"},
                      BadLine{"tap inf 1", "'inf'"},
                      BadLine{"tap 1e9 1", "'1e9'"},
                      BadLine{"tap 1,5 2", "'1,5'"},
                      BadLine{"down", "down takes X Y"},
                      BadLine{"up 1 # 2", "up takes"},
                      BadLine{"wait", "wait takes SECONDS"},
                      BadLine{"wait -1", "'-1'"},
                      BadLine{"wait 1s", "'1s'"},
                      BadLine{"wait 100000", "too long"},
                      BadLine{"frames 1.5", "'1.5'"},
                      BadLine{"frames -3", "'-3'"},
                      BadLine{"frames 1000001", "'1000001'"},
                      BadLine{"frames 99999999999999999999", "whole number"},
                      BadLine{"back now", "back takes no arguments"},
                      BadLine{"state 1", "state takes no arguments"},
                      BadLine{"background x", "takes no arguments"},
                      BadLine{"screenshot", "screenshot takes NAME"},
                      BadLine{"resize 300", "resize takes W H"},
                      BadLine{"resize 0 500", "from 1 to 8192"},
                      BadLine{"resize 300 9000", "'9000'"},
                      BadLine{"resize 30.5 500", "'30.5'"},
                      BadLine{"screenshot ../up", "plain file name"},
                      BadLine{"screenshot a/b", "plain file name"},
                      BadLine{"screenshot .hidden", "plain file name"},
                      BadLine{"screenshot a b", "screenshot takes NAME"},
                      BadLine{"key", "key takes NAME"},
                      BadLine{"key q", "not 'q'"},
                      BadLine{"key 6", "not '6'"},
                      BadLine{"key Left", "not 'Left'"},
                      BadLine{"key left right", "key takes NAME"},
                      BadLine{"hover 1", "hover takes X Y"},
                      BadLine{"hover x 1", "'x'"}));

TEST(ScriptReader, SkipsBlankAndCommentLinesAndCountsEveryLine) {
    const Script script = ScriptReader::parse("# a script\r\n\r\nwait 1\r\n   # indented comment\n\t\nstate");
    ASSERT_FALSE(script.error);
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].line, 6);
}

TEST(ScriptReader, AnEmptyScriptHasNoCommands) {
    // No text, blank lines, a comment and bare spaces are each a valid script with nothing to do,
    // not an error.
    for (const char* text : {"", "\n\n", "# only a comment", "   "}) {
        const Script script = ScriptReader::parse(text);
        EXPECT_FALSE(script.error) << "text: '" << text << "'";
        EXPECT_TRUE(script.commands.empty());
    }
}

TEST(ScriptReader, ShowsStrayBytesEscapedAndShortened) {
    // The two odd bytes form the first coordinate, so they are quoted in the message, as the
    // escapes \xff and \x01 spelled out in plain characters.
    const Script script = ScriptReader::parse(std::string("tap \xff\x01 2", 8));
    ASSERT_TRUE(script.error);
    EXPECT_NE(script.error->message.find("'\\xff\\x01'"), std::string::npos) << script.error->message;

    // A single unknown word of 1000 letters, which would fill the message if quoted whole.
    const Script longWord = ScriptReader::parse(std::string(1000, 'z'));
    ASSERT_TRUE(longWord.error);
    EXPECT_LT(longWord.error->message.size(), 100u) << "a long word is cut short in the message";
}

TEST(ScriptReader, TakesNulBytesAsPartOfAWord) {
    const Script script = ScriptReader::parse(std::string("state\0x\nback", 12));
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->line, 1);
}

}  // namespace
}  // namespace hexstars::desktop

namespace hexstars::desktop {
namespace {

TEST(ScriptReader, ReadsAStreamLineByLine) {
    // The last line has no line break; "back" must still come out, with number 4.
    std::istringstream in("wait 1\n# fine\nstate\nback");
    const Script script = ScriptReader::read(in);
    EXPECT_FALSE(script.error);
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[2].kind, ScriptCommand::Kind::Back);
    EXPECT_EQ(script.commands[2].line, 4);
}

TEST(ScriptReader, RefusesALineLongerThanTheLimitWithItsNumber) {
    // Two bytes of "# " and the rest filled up make a line of exactly the limit. Being a comment
    // it yields no command, so its length is the one thing tested.
    const std::string longest = "# " + std::string(ScriptReader::kMaxLineLength - 2, 'x');
    std::istringstream fits("state\n" + longest + "\nstate\n");
    const Script accepted = ScriptReader::read(fits);
    EXPECT_FALSE(accepted.error) << accepted.error->message;
    EXPECT_EQ(accepted.commands.size(), 2u);

    // One more byte, and the line is refused even though it is a comment. Just the "state" before
    // it is kept.
    std::istringstream tooLong("state\n" + longest + "x\nstate\n");
    const Script refused = ScriptReader::read(tooLong);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->line, 2);
    EXPECT_NE(refused.error->message.find("longer than " + std::to_string(ScriptReader::kMaxLineLength) + " bytes"),
              std::string::npos)
        << refused.error->message;
    EXPECT_EQ(refused.commands.size(), 1u);
}

// Endless input without a line break: the reader stops at the limit instead of reading on.
class EndlessZeros : public std::streambuf {
protected:
    // The stream calls this whenever its buffer is used up. It offers another 4096 zero bytes and
    // returns the first of them, 0, which differs from the end-of-file value, so the input has no
    // end.
    int_type underflow() override {
        ++refills;
        std::fill(std::begin(buffer_), std::end(buffer_), '\0');
        setg(buffer_, buffer_, buffer_ + sizeof buffer_);
        return 0;
    }

public:
    // Public so the test can tell how much was consumed: each refill stands for 4096 bytes.
    int refills = 0;

private:
    char buffer_[4096];
};

TEST(ScriptReader, StopsReadingEndlessInputAtTheLineLimit) {
    EndlessZeros zeros;
    std::istream in(&zeros);
    const Script script = ScriptReader::read(in);
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->line, 1);
    // The limit in whole blocks, plus two refills for a partly used block and for reading slightly
    // past the limit before stopping.
    EXPECT_LE(zeros.refills, static_cast<int>(ScriptReader::kMaxLineLength / 4096 + 2));
}

}  // namespace
}  // namespace hexstars::desktop

namespace hexstars::desktop {
namespace {

TEST(ScriptReader, GivesOneCommandAtATimeReadingNoFurtherThanItsLine) {
    std::istringstream in("frames 2\n\n# note\nstate\nbogus\nback\n");
    ScriptReader reader(in);
    const std::optional<ScriptCommand> first = reader.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, ScriptCommand::Kind::Frames);
    // "frames 2" and its line break are 9 bytes. A script that is being typed or piped in can thus
    // run command by command.
    EXPECT_EQ(in.tellg(), 9) << "only the first line is read";
    // One call passes over the blank line and the comment to the next command.
    const std::optional<ScriptCommand> second = reader.next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->line, 4);
    // No value means either the end of the script or a malformed line; `error()` tells which.
    EXPECT_FALSE(reader.next()) << "the malformed line ends the script";
    ASSERT_TRUE(reader.error());
    EXPECT_EQ(reader.error()->line, 5);
    // An error is final: "back" on the next line would be valid, but is not returned.
    EXPECT_FALSE(reader.next()) << "and nothing after it is read";
}

TEST(ScriptReader, ChecksAWholeStreamForItsFirstMalformedLine) {
    std::istringstream good("frames 1\nstate\n");
    EXPECT_EQ(ScriptReader::check(good), std::nullopt);
    std::istringstream bad("frames 1\nstate\nwait -1\ntap x\n");
    const std::optional<ScriptError> error = ScriptReader::check(bad);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 3);
}

struct LineEnding {
    const char* name;
    std::string after;  // what follows the longest line, to the end of the script
    // 0 marks an ending that must be refused; otherwise the count includes the "frames 1" in front
    // of the longest line.
    std::size_t commands;  // when accepted
};

// The limit counts the line's own bytes: its LF or CR LF is not part of them.
TEST(ScriptReader, ALineOfTheLongestLengthMayEndInEitherLineBreak) {
    // A real command padded with spaces to exactly the limit, so an accepted line also shows up in
    // the command count.
    const std::string longest = "state" + std::string(ScriptReader::kMaxLineLength - 5, ' ');
    // A CR is left out of the length when LF or the end of input follows. Before another byte it
    // belongs to the line, which is then over the limit, just as with one more space.
    const LineEnding endings[] = {
        {"LF", "\nback\n", 3},          {"CR LF", "\r\nback\n", 3}, {"CR at the end of input", "\r", 2},
        {"CR then a byte", "\rx\nback\n", 0}, {"one byte more", " \nback\n", 0},
    };
    for (const LineEnding& ending : endings) {
        const Script script = ScriptReader::parse("frames 1\r\n" + longest + ending.after);
        if (ending.commands > 0) {
            EXPECT_FALSE(script.error) << ending.name << ": " << script.error->message;
            EXPECT_EQ(script.commands.size(), ending.commands) << ending.name;
        } else {
            ASSERT_TRUE(script.error) << ending.name;
            EXPECT_EQ(script.error->line, 2) << ending.name;
        }
    }
}

}  // namespace
}  // namespace hexstars::desktop
