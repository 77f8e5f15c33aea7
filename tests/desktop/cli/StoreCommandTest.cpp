/*
 * Runs the store and settings commands inside the test process and checks their exit status,
 * output and error text. CommandTest opens a new store in a temporary folder for each test;
 * SettingsCommandTest adds a settings file there, reached through the process-wide SettingsStore,
 * which it therefore resets before and after. The helpers catch both streams in a Result, and
 * tests compare it with what the stores themselves read back. Status 0 means done, 1 a missing key
 * or a failed write, 2 bad arguments.
 */
#include "Classes/host/Globals.h"
#include "desktop/cli/StoreCommand.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "engine/platform/SettingsStore.h"

namespace hexstars {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

struct Result {
    // No test expects -1, so a Result that was never filled in cannot pass for a success.
    int status = -1;
    std::string out;
    std::string err;
};

// The 110 cells of a 10x11 board, separated by commas. The values cycle from -1 to 4: cell 5 gives
// 4 and cell 6 gives -1 again. As 11 is not a multiple of 6, neighbouring rows start differently
// (row 0 with -1, row 1 with 4), so a shifted row would show.
std::string boardValues() {
    std::string values;
    for (int cell = 0; cell < 110; ++cell) {
        values += (cell > 0 ? "," : "") + std::to_string(cell % 6 - 1);
    }
    return values;
}

class CommandTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hexstars-cli-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's, so it needs the string's own
        // writable buffer, and `pattern` is the path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Set before the store opens, so that lines logged while opening are caught too. The sink
        // belongs to the class, not to one store, and holds `this`, so TearDown must take it off
        // again.
        SqliteHostStore::setLogSink([this](const std::string& line) { log_.push_back(line); });
        store_ = SqliteHostStore::open(dir_).take();
        ASSERT_NE(store_, nullptr);
    }

    void TearDown() override {
        // The order matters: the store closes while its folder and the sink still exist, then the
        // sink lets go of this fixture, and the folder goes last. The error code keeps a failed
        // removal from throwing.
        store_.reset();
        SqliteHostStore::setLogSink({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs one command, `args` being the words after "hexstars store". Each call has streams of
    // its own, so a Result holds the output of that command alone.
    Result store(const Args& args) {
        std::ostringstream out;
        std::ostringstream err;
        Result result;
        result.status = runStoreCommand(args, *store_, out, err);
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    fs::path dir_;
    std::vector<std::string> log_;
    std::unique_ptr<SqliteHostStore> store_;
};

using StoreCommandTest = CommandTest;

TEST_F(StoreCommandTest, EveryKindRoundTripsThroughSetGetAndList) {
    struct Case {
        Args set;
        std::string value;  // as get and list show it
    };
    // Covers both ends of the int range and boards without cells. An empty board may leave out the
    // values word (0x0) or give it empty (5x0), and is shown by its size alone.
    const Case cases[] = {
        {{"set", "maxScore", "int", "0"}, "0"},
        {{"set", "maxScore", "int", "-2147483648"}, "-2147483648"},
        {{"set", "maxScore", "int", "2147483647"}, "2147483647"},
        {{"set", "haveMap", "bool", "true"}, "true"},
        {{"set", "haveMap", "bool", "false"}, "false"},
        {{"set", "small", "ints", "2x3", "1,-2,3,4,5,-2147483648"}, "2x3 1,-2,3,4,5,-2147483648"},
        {{"set", "currMap", "ints", "10x11", boardValues()}, "10x11 " + boardValues()},
        {{"set", "none", "ints", "0x0"}, "0x0"},
        {{"set", "noColumns", "ints", "5x0", ""}, "5x0"},
    };
    for (const auto& testCase : cases) {
        const std::string& key = testCase.set[1];
        SCOPED_TRACE(key + " = " + testCase.value);
        Result set = store(testCase.set);
        ASSERT_EQ(set.status, 0) << set.err;
        EXPECT_EQ(set.out, "");

        Result get = store({"get", key});
        EXPECT_EQ(get.status, 0) << get.err;
        EXPECT_EQ(get.out, testCase.value + "\n");

        Result list = store({"list"});
        // A line of list is key, kind and value with tabs between; looking for the whole line also
        // checks the kind.
        EXPECT_NE(list.out.find(key + "\t" + testCase.set[2] + "\t" + testCase.value + "\n"), std::string::npos) << list.out;

        // What list printed sets the same value again.
        Args again = {"set", key, testCase.set[2]};
        // Splitting at blanks turns "2x3 1,-2,..." into the two words that set takes, size and
        // values. "5x0" gives one word, so that board is set again without the empty word it had
        // the first time.
        std::istringstream words(testCase.value);
        for (std::string word; words >> word;) {
            again.push_back(word);
        }
        EXPECT_EQ(store(again).status, 0);
        EXPECT_EQ(store({"get", key}).out, testCase.value + "\n");
    }
}

TEST_F(StoreCommandTest, SetValuesAreWhatTheGameReads) {
    ASSERT_EQ(store({"set", "guanKa", "int", "4"}).status, 0);
    ASSERT_EQ(store({"set", "isFirst", "bool", "false"}).status, 0);
    ASSERT_EQ(store({"set", "currMap", "ints", "10x11", boardValues()}).status, 0);

    // Each fallback differs from the value set, so a key that was not stored cannot pass.
    EXPECT_EQ(store_->getInt("guanKa", -1), 4);
    EXPECT_FALSE(store_->getBool("isFirst", true));
    auto board = store_->getIntArr("currMap", 10, 11);
    ASSERT_TRUE(board.has_value());
    ASSERT_EQ(board->size(), 110u);
    // Cells lie row by row: cell 25 is row 2, column 3, and holds 25 % 6 - 1 = 0.
    for (int cell = 0; cell < 110; ++cell) {
        EXPECT_EQ((*board)[cell], cell % 6 - 1) << "row " << cell / 11 << " column " << cell % 11;
    }
}

// The keys are saved out of order to show that both commands sort them. The key with a quote and a
// backslash comes out of list as it is, while dump escapes both for JSON.
TEST_F(StoreCommandTest, ListAndDumpShowEveryKeyInKeyOrder) {
    store_->saveInt("score", -5);
    store_->saveBool("isFirst", false);
    const int cells[] = {1, 2, 3, 4};
    store_->saveIntArr("map", cells, 2, 2);
    store_->saveInt("odd \"key\"\\", 1);

    Result list = store({"list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "isFirst\tbool\tfalse\nmap\tints\t2x2 1,2,3,4\nodd \"key\"\\\tint\t1\nscore\tint\t-5\n");

    Result dump = store({"dump"});
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.out,
              "{\"isFirst\":{\"kind\":\"bool\",\"value\":false},"
              "\"map\":{\"kind\":\"ints\",\"rows\":2,\"cols\":2,\"value\":[1,2,3,4]},"
              "\"odd \\\"key\\\"\\\\\":{\"kind\":\"int\",\"value\":1},"
              "\"score\":{\"kind\":\"int\",\"value\":-5}}\n");
}

TEST_F(StoreCommandTest, DumpKeepsKeysThatAreNotUtf8DistinctAndTheTextValid) {
    store_->saveInt("bad\xffkey", 1);
    store_->saveInt("bad\xfekey", 2);
    store_->saveInt("bad\xEF\xBF\xBDkey", 3);  // a valid U+FFFD, as the two above used to come out
    store_->saveInt("caf\xc3\xa9", 4);         // valid UTF-8 passes as it is
    EXPECT_EQ(store({"dump"}).out,
              "{\"bad\xEF\xBF\xBDkey\":{\"kind\":\"int\",\"value\":3},"
              "\"bad\\udcfekey\":{\"kind\":\"int\",\"value\":2},"
              "\"bad\\udcffkey\":{\"kind\":\"int\",\"value\":1},"
              "\"caf\xc3\xa9\":{\"kind\":\"int\",\"value\":4}}\n");
}

TEST_F(StoreCommandTest, AnEmptyStoreListsNothingAndDumpsAnEmptyObject) {
    EXPECT_EQ(store({"list"}).out, "");
    EXPECT_EQ(store({"dump"}).out, "{}\n");
    // The bare JSON has no line end; the dump command adds it.
    EXPECT_EQ(hostStoreJson({}), "{}");
}

TEST_F(StoreCommandTest, GettingAMissingKeyFailsWithStatusOne) {
    Result get = store({"get", "nothing"});
    EXPECT_EQ(get.status, 1);
    EXPECT_EQ(get.out, "");
    EXPECT_NE(get.err.find("nothing"), std::string::npos) << get.err;
}

// The key k exists beforehand, so a set that was refused too late would show up as a changed value
// in the list at the end.
TEST_F(StoreCommandTest, BadArgumentsGiveAUsageLineAndStatusTwoAndChangeNothing) {
    store_->saveInt("k", 1);
    // Among the refused: 2147483648, one past the largest int; a 100000x100000 board, whose ten
    // thousand million cells overflow 32 bits; value counts that do not match the size; and keys
    // with a tab or line break, which would break up list's lines.
    const Args cases[] = {
        {},
        {"frob"},
        {"get"},
        {"get", "k", "extra"},
        {"list", "extra"},
        {"dump", "extra"},
        {"set", "k"},
        {"set", "k", "int"},
        {"set", "k", "int", "12x"},
        {"set", "k", "int", "2147483648"},
        {"set", "k", "int", ""},
        {"set", "k", "int", "1", "2"},
        {"set", "k", "bool", "yes"},
        {"set", "k", "bool", "1"},
        {"set", "k", "float", "1"},
        {"set", "k", "ints", "2x2", "1,2,3"},
        {"set", "k", "ints", "2x2", "1,2,3,4,5"},
        {"set", "k", "ints", "2x2", "1,2,,4"},
        {"set", "k", "ints", "2x2", "1,2,3,4,"},
        {"set", "k", "ints", "2x2", "1, 2,3,4"},
        {"set", "k", "ints", "2by2", "1,2,3,4"},
        {"set", "k", "ints", "-1x2", ""},
        {"set", "k", "ints", "2x", "1,2"},
        {"set", "k", "ints", "100000x100000", "1"},
        {"set", "k", "ints", "1x1", "1", "extra"},
        {"set", "k", "ints", "1x1"},
        {"set", "", "int", "1"},
        {"set", "a\tb", "int", "1"},
        {"set", "a\nb", "int", "1"},
    };
    for (const auto& args : cases) {
        // The brackets keep empty words visible in a failure: [set][k][int][].
        std::string shown;
        for (const auto& word : args) {
            shown += "[" + word + "]";
        }
        SCOPED_TRACE("store " + shown);
        Result result = store(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        // The line break before "usage" demands a line ahead of it, which states the problem.
        EXPECT_NE(result.err.find("\nusage: hexstars store "), std::string::npos) << result.err;
    }
    EXPECT_EQ(store({"list"}).out, "k\tint\t1\n");
}

class SettingsCommandTest : public CommandTest {
protected:
    void SetUp() override {
        // The base comes first because it makes dir_, which the settings path needs. The reset
        // then drops whatever an earlier test left in the shared store.
        CommandTest::SetUp();
        settingsFile_ = (dir_ / "settings.txt").string();
        engine::SettingsStore::shared().reset();
        engine::SettingsStore::shared().setFile(settingsFile_, kSettingsHeader);
    }

    void TearDown() override {
        engine::SettingsStore::shared().reset();
        CommandTest::TearDown();
    }

    Result settings(const Args& args) {
        std::ostringstream out;
        std::ostringstream err;
        Result result;
        result.status = runSettingsCommand(args, out, err);
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    // Drops what the settings store holds in memory and reads its file again.
    void reload() {
        // Without this a get could be answered from memory, and a set that never reached the file
        // would go unnoticed.
        engine::SettingsStore::shared().reset();
        engine::SettingsStore::shared().setFile(settingsFile_, kSettingsHeader);
    }

    std::string settingsFile_;
};

TEST_F(SettingsCommandTest, ValuesRoundTripAndReachTheFile) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int; the
    // literal would be of a wider type and the list could not deduce one type.
    for (int value : {0, 1, -1, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(value);
        Result set = settings({"set", "pop_magic_nums", std::to_string(value)});
        ASSERT_EQ(set.status, 0) << set.err;
        reload();
        Result get = settings({"get", "pop_magic_nums"});
        EXPECT_EQ(get.status, 0) << get.err;
        EXPECT_EQ(get.out, std::to_string(value) + "\n");
        EXPECT_EQ(engine::SettingsStore::shared().getInt("pop_magic_nums", 1), value);
    }
}

TEST_F(SettingsCommandTest, ListShowsEveryKeyInKeyOrder) {
    ASSERT_EQ(settings({"set", "pop_refreash_nums", "3"}).status, 0);
    ASSERT_EQ(settings({"set", "pop_magic_nums", "0"}).status, 0);
    reload();
    Result list = settings({"list"});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.out, "pop_magic_nums\t0\npop_refreash_nums\t3\n");
}

TEST_F(SettingsCommandTest, GettingAMissingKeyFailsWithStatusOne) {
    Result get = settings({"get", "pop_magic_nums"});
    EXPECT_EQ(get.status, 1);
    EXPECT_EQ(get.out, "");
}

TEST_F(SettingsCommandTest, AValueThatCannotBeWrittenFailsWithStatusOne) {
    // The file's folder does not exist, so the write must fail, and the command has to report that
    // instead of being content with the value in memory.
    engine::SettingsStore::shared().setFile((dir_ / "missing-folder" / "settings.txt").string(), kSettingsHeader);
    Result set = settings({"set", "pop_magic_nums", "2"});
    EXPECT_EQ(set.status, 1);
    EXPECT_NE(set.err.find("could not write"), std::string::npos) << set.err;
}

TEST_F(SettingsCommandTest, BadArgumentsGiveAUsageLineAndStatusTwo) {
    // A key with a blank is refused, as the file separates key and value by one; 99999999999 is
    // beyond an int.
    const Args cases[] = {
        {},         {"frob"},           {"get"},           {"get", "a", "b"},       {"list", "x"},
        {"set"},    {"set", "k"},       {"set", "k", "x"}, {"set", "k", "1", "2"},  {"set", "k", "99999999999"},
        {"set", "a b", "1"}, {"set", "", "1"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& word : args) {
            shown += "[" + word + "]";
        }
        SCOPED_TRACE("settings " + shown);
        Result result = settings(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("\nusage: hexstars settings "), std::string::npos) << result.err;
    }
    EXPECT_TRUE(engine::SettingsStore::shared().entries().empty());
}

}  // namespace
}  // namespace hexstars

namespace hexstars {
namespace {

// The surplus word is the last one in each case, so args.back() names the case. With a 0x0 board
// the empty values word is still accepted, and only the word after it is too many.
TEST_F(StoreCommandTest, AWordTooManyIsNamedInTheProblem) {
    const std::pair<Args, const char*> cases[] = {
        {{"set", "k", "ints", "2x2", "1,2,3,4", "extra"}, "unexpected word 'extra'"},
        {{"set", "k", "ints", "0x0", "", "more"}, "unexpected word 'more'"},
        {{"set", "k", "int", "1", "2"}, "unexpected word '2'"},
        {{"set", "k", "bool", "true", "false"}, "unexpected word 'false'"},
        {{"get", "k", "extra"}, "unexpected word 'extra'"},
        {{"list", "extra"}, "unexpected word 'extra'"},
        {{"dump", "extra"}, "unexpected word 'extra'"},
    };
    for (const auto& [args, problem] : cases) {
        SCOPED_TRACE(args.back());
        Result result = store(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(problem), std::string::npos) << result.err;
    }
}

// A stream whose every write fails, as standard output redirected to a full disk.
class FullOutput : public std::streambuf {
protected:
    // An ostream may pass on single characters through overflow or blocks through xsputn, so both
    // refuse; the stream then goes bad and the command can notice.
    int overflow(int) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(StoreCommandTest, OutputThatCannotBeWrittenFailsWithStatusOne) {
    // The key must exist: otherwise get would return 1 for a missing key and not for the output.
    store_->saveInt("k", 1);
    for (const Args& args : {Args{"list"}, Args{"dump"}, Args{"get", "k"}}) {
        SCOPED_TRACE(args[0]);
        FullOutput full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(runStoreCommand(args, *store_, out, err), 1);
        EXPECT_NE(err.str().find("hexstars store: the output cannot be written"), std::string::npos) << err.str();
    }
}

TEST_F(SettingsCommandTest, OutputThatCannotBeWrittenFailsWithStatusOne) {
    ASSERT_EQ(settings({"set", "pop_magic_nums", "2"}).status, 0);
    for (const Args& args : {Args{"list"}, Args{"get", "pop_magic_nums"}}) {
        SCOPED_TRACE(args[0]);
        FullOutput full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(runSettingsCommand(args, out, err), 1);
        EXPECT_NE(err.str().find("hexstars settings: the output cannot be written"), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace hexstars
