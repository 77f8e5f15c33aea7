/*
 * Checks how command words become an action, a set of player options or a problem text. Nearly all
 * cases go through the local helper, which supplies a fixed environment so the expected paths
 * never depend on the machine running them. Successful parses are checked for the action first and
 * the options after it, because the options mean little once parsing has failed. The single tests
 * cover defaults, spellings, precedence and subcommands, and a parameterised table at the end
 * pairs refused input with a piece of its message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/CommandLine.h"

namespace hexstars::desktop {
namespace {

using Action = CommandLine::Action;

// The fields are the XDG data folder, the home folder and the asset folder, in that order. The
// first is empty here, so the data folder is worked out from the home folder: /home/player gives
// /home/player/.local/share/hexstars.
const CommandLine::Environment kEnvironment{"", "/home/player", "/opt/assets"};

// The words are given without a program name, so an empty list means the player typed nothing
// more. Passing an environment replaces all three folders at once.
CommandLine::Parsed parse(std::vector<std::string> args, const CommandLine::Environment& environment = kEnvironment) {
    return CommandLine::parse(args, environment);
}

TEST(CommandLine, PlaysWithTheDefaultsWhenGivenNothing) {
    const CommandLine::Parsed parsed = parse({});
    // Stops the test on a failed parse and prints the parser's reason, so the checks below never
    // report on half-filled options.
    ASSERT_EQ(parsed.action, Action::Play) << parsed.problem;
    const PlayerOptions& options = parsed.options;
    EXPECT_EQ(options.dataDir, "/home/player/.local/share/hexstars");
    EXPECT_EQ(options.assetRoot, "/opt/assets");
    EXPECT_FALSE(options.mute);
    EXPECT_FALSE(options.headless);
    // The next four are optional values, so these checks ask whether a value is present, not
    // whether it is zero. A seed of 0 would count as given.
    EXPECT_FALSE(options.scale);
    EXPECT_FALSE(options.seed);
    EXPECT_FALSE(options.script);
    EXPECT_FALSE(options.stateOut);
    EXPECT_EQ(options.screenshotDir, ".");
}

TEST(CommandLine, TakesTheDataFolderFromXdgDataHomeWhenItIsAbsolute) {
    EXPECT_EQ(CommandLine::defaultDataDir({"/xdg", "/home/p", ""}), "/xdg/hexstars");
    // A relative XDG path is ignored rather than joined to something, and the home folder decides
    // instead.
    EXPECT_EQ(CommandLine::defaultDataDir({"relative/xdg", "/home/p", ""}), "/home/p/.local/share/hexstars");
    EXPECT_EQ(CommandLine::defaultDataDir({"", "", ""}), "");
    // With neither folder known there is no default to fall back on. The parse then fails and the
    // message must name the option that would supply one.
    const CommandLine::Parsed parsed = parse({}, {"", "", "/a"});
    EXPECT_EQ(parsed.action, Action::Error);
    EXPECT_NE(parsed.problem.find("--data-dir"), std::string::npos);
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    // The first pass writes each name and value as two words, the second as one word such as
    // --seed=-42. Both must fill the options identically.
    for (bool inlineValues : {false, true}) {
        std::vector<std::string> args;
        auto add = [&](const std::string& name, const std::string& value) {
            if (inlineValues) {
                args.push_back(name + "=" + value);
            } else {
                args.push_back(name);
                args.push_back(value);
            }
        };
        add("--data-dir", "/d");
        add("--assets", "/a");
        add("--scale", "1.5");
        // A negative seed starts with a dash, so in the two-word form this also shows that the
        // word after --seed is taken as its value and not as another option.
        add("--seed", "-42");
        // The script has to be among the options here, because --state-out and --screenshot-dir
        // are refused without it.
        add("--script", "s.txt");
        add("--state-out", "st.jsonl");
        add("--screenshot-dir", "shots");
        args.push_back("--mute");
        args.push_back("--headless");
        const CommandLine::Parsed parsed = parse(args);
        ASSERT_EQ(parsed.action, Action::Play) << parsed.problem;
        const PlayerOptions& options = parsed.options;
        EXPECT_EQ(options.dataDir, "/d");
        EXPECT_EQ(options.assetRoot, "/a");
        // The fallback differs from the expected value, so a missing option shows up as an
        // ordinary mismatch instead of a read from an empty optional.
        EXPECT_FLOAT_EQ(options.scale.value_or(0), 1.5f);
        EXPECT_EQ(options.seed.value_or(0), -42);
        EXPECT_EQ(options.script.value_or(""), "s.txt");
        EXPECT_EQ(options.stateOut.value_or(""), "st.jsonl");
        EXPECT_EQ(options.screenshotDir, "shots");
        EXPECT_TRUE(options.mute);
        EXPECT_TRUE(options.headless);
    }
}

TEST(CommandLine, KeyboardAndHoverAreOnAndGlyphsOffUnlessAsked) {
    const PlayerOptions defaults = parse({}).options;
    EXPECT_TRUE(defaults.keyboard);
    EXPECT_TRUE(defaults.hover);
    EXPECT_FALSE(defaults.glyphs);
    // The switches are not symmetrical: keyboard and hover can only be turned off and glyphs only
    // turned on. The table below checks that --keyboard is an unknown option.
    const CommandLine::Parsed asked = parse({"--glyphs", "--no-keyboard", "--no-hover"});
    ASSERT_EQ(asked.action, Action::Play) << asked.problem;
    EXPECT_FALSE(asked.options.keyboard);
    EXPECT_FALSE(asked.options.hover);
    EXPECT_TRUE(asked.options.glyphs);
}

TEST(CommandLine, HelpAndVersionWinOverTheRest) {
    EXPECT_EQ(parse({"--help"}).action, Action::Help);
    EXPECT_EQ(parse({"-h"}).action, Action::Help);
    // The unknown word after --version does not turn the result into an error, and the option
    // before it does not hide the request.
    EXPECT_EQ(parse({"--headless", "--version", "--bogus"}).action, Action::Version);
    EXPECT_NE(CommandLine::help().find("--screenshot-dir"), std::string::npos);
}

TEST(CommandLine, HandsTheWordsAfterASubcommandOver) {
    // Options before the subcommand are parsed and everything after it is passed on untouched.
    // That is why --5 arrives as a plain argument instead of being refused as an unknown option.
    const CommandLine::Parsed store = parse({"--data-dir", "/d", "store", "set", "k", "int", "--5"});
    ASSERT_EQ(store.action, Action::Store) << store.problem;
    EXPECT_EQ(store.options.dataDir, "/d");
    EXPECT_EQ(store.commandArgs, (std::vector<std::string>{"set", "k", "int", "--5"}));

    const CommandLine::Parsed settings = parse({"settings"});
    ASSERT_EQ(settings.action, Action::Settings);
    EXPECT_TRUE(settings.commandArgs.empty());
    EXPECT_EQ(settings.options.dataDir, "/home/player/.local/share/hexstars");

    const CommandLine::Parsed scores = parse({"--data-dir", "/d", "scores", "--json"});
    ASSERT_EQ(scores.action, Action::Scores) << scores.problem;
    EXPECT_EQ(scores.commandArgs, std::vector<std::string>{"--json"});
}

TEST(CommandLine, TakesTheEndsOfTheScaleAndSeedRanges) {
    struct Case {
        std::vector<std::string> args;
        float scale;
        long seed;
    };
    // The lower seed limit is written as -2147483647L - 1 because 2147483648 does not fit a 32-bit
    // long, and the minus sign is applied only after the literal is read.
    for (const Case& c : {Case{{"--scale", "0.1", "--seed", "-2147483648"}, 0.1f, -2147483647L - 1},
                          Case{{"--scale=8", "--seed=2147483647"}, 8.0f, 2147483647L},
                          Case{{"--scale", "0.10", "--seed", "0"}, 0.1f, 0}}) {
        const CommandLine::Parsed parsed = parse(c.args);
        ASSERT_EQ(parsed.action, Action::Play) << c.args[1] << ": " << parsed.problem;
        EXPECT_FLOAT_EQ(parsed.options.scale.value_or(0), c.scale);
        // The fallback is -1 because 0 is one of the expected seeds. With 0 as the fallback a lost
        // seed would pass the last case.
        EXPECT_EQ(parsed.options.seed.value_or(-1), c.seed);
    }
}

TEST(CommandLine, GivesTheToolsOnlyTheDataFolder) {
    // Each list holds a valid player option in front of a subcommand. The fourth one also has
    // --data-dir, which shows that a permitted option does not excuse the --assets beside it.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--mute", "store", "list"}, std::vector<std::string>{"--headless", "settings", "list"},
          std::vector<std::string>{"--seed", "3", "store", "dump"},
          std::vector<std::string>{"--data-dir", "/d", "--assets", "/a", "store", "list"},
          std::vector<std::string>{"--script=s.txt", "settings", "get", "k"}}) {
        const CommandLine::Parsed parsed = parse(words);
        EXPECT_EQ(parsed.action, Action::Error) << words[0];
        EXPECT_NE(parsed.problem.find("only --data-dir goes before"), std::string::npos) << parsed.problem;
    }
}

// One refused command line and a fragment its message must contain. Matching a fragment leaves the
// rest of the wording free to change.
struct BadArguments {
    std::vector<std::string> args;
    const char* problemPart;
};

class CommandLineBadArguments : public ::testing::TestWithParam<BadArguments> {};

TEST_P(CommandLineBadArguments, AreRefusedWithTheProblem) {
    const CommandLine::Parsed parsed = parse(GetParam().args);
    EXPECT_EQ(parsed.action, Action::Error);
    EXPECT_NE(parsed.problem.find(GetParam().problemPart), std::string::npos) << "problem: " << parsed.problem;
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, CommandLineBadArguments,
    ::testing::Values(BadArguments{{"--bogus"}, "unknown option '--bogus'"},
                      BadArguments{{"-x"}, "unknown option '-x'"},
                      BadArguments{{"play"}, "unexpected word 'play'"},
                      BadArguments{{"--seed"}, "--seed needs a value"},
                      BadArguments{{"--seed", "x"}, "--seed takes a whole number"},
                      BadArguments{{"--seed", "1.5"}, "--seed takes a whole number"},
                      BadArguments{{"--seed", "99999999999999999999999"}, "--seed takes a whole number"},
                      BadArguments{{"--seed", "4294967297"}, "--seed takes a whole number from -2147483648 to 2147483647"},
                      BadArguments{{"--seed", "2147483648"}, "--seed takes a whole number from"},
                      BadArguments{{"--seed", "-2147483649"}, "--seed takes a whole number from"},
                      BadArguments{{"--scale", "0"}, "--scale takes a number from 0.1 to 8"},
                      BadArguments{{"--scale", "0.0999"}, "--scale takes a number from 0.1 to 8"},
                      BadArguments{{"--scale", "8.001"}, "--scale takes a number from 0.1 to 8"},
                      BadArguments{{"--scale", "9"}, "--scale takes"},
                      BadArguments{{"--scale", "nan"}, "--scale takes"},
                      BadArguments{{"--scale=abc"}, "--scale takes"},
                      BadArguments{{"--data-dir="}, "--data-dir needs a non-empty value"},
                      BadArguments{{"--headless=yes"}, "--headless takes no value"},
                      BadArguments{{"--help=1"}, "--help takes no value"},
                      BadArguments{{"--mute", "--mute"}, "--mute is given twice"},
                      BadArguments{{"--glyphs=1"}, "--glyphs takes no value"},
                      BadArguments{{"--no-hover", "--no-hover"}, "--no-hover is given twice"},
                      BadArguments{{"--keyboard"}, "unknown option '--keyboard'"},
                      BadArguments{{"--state-out", "s.jsonl"}, "go with --script"},
                      BadArguments{{"--headless", "--screenshot-dir", "shots"}, "go with --script"},
                      BadArguments{{"--seed", "1", "--seed", "2"}, "--seed is given twice"}));

}  // namespace
}  // namespace hexstars::desktop
