#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hexstars {

// The finished runs of the desktop player: a table of its own ("runs") in the host store's
// database file, one row per run with its final score, the level it reached and when it ended.
// It keeps a connection of its own and never touches the host store's table, so the host store
// and its tooling work as before. The host store opens (and, when damaged, sets aside) the file
// first; this table then joins it.
class RunTable {
public:
    struct Run {
        int score = 0;
        // The level reached, as the player counts them (1 for the first).
        int level = 1;
        // When the run ended: UTC, "YYYY-MM-DDTHH:MM:SSZ".
        std::string finished;
    };

    // The table in "<dataDir>/host.sqlite", made when missing. Null, with a log line, when the
    // file cannot be opened or the table cannot be made.
    static std::unique_ptr<RunTable> open(const std::filesystem::path& dataDir);
    // The runs kept in "<dataDir>/host.sqlite" without writing anything: none when there is no
    // such file or no runs yet; nullopt, with the reason in `problem`, when the file cannot be read.
    static std::optional<std::vector<Run>> readBest(const std::filesystem::path& dataDir, int count, std::string& problem);

    ~RunTable();
    RunTable(const RunTable&) = delete;
    RunTable& operator=(const RunTable&) = delete;

    // Keeps one finished run, stamped now; false (logged) when it was not committed.
    bool add(int score, int level);
    // Keeps one finished run with its stamp as given.
    bool add(const Run& run);
    // The `count` best runs: highest score first, then the earlier run.
    std::vector<Run> best(int count);

    // Now, in the stamp notation above.
    static std::string nowStamp();

private:
    struct Connection;
    explicit RunTable(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

}  // namespace hexstars
