/*
 * Prints the best finished runs as a text table or a JSON array. The command checks its words,
 * reads the runs from the data folder, reports skipped entries on the error stream and hands the
 * rest to one of the two formatters. Both number the runs by their place in the vector, so the
 * caller must pass them best first.
 */
#include "desktop/cli/ScoresCommand.h"

#include <cstdio>
#include <ostream>

#include "hosts/common/JsonWriter.h"

namespace hexstars {

std::string scoresTable(const std::vector<RunTable::Run>& runs) {
    if (runs.empty()) return "no finished runs yet\n";
    std::string table = "rank  score  level  finished\n";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        char line[160];
        // The casts make the arguments match %lld whatever integer type the run's fields have.
        std::snprintf(line, sizeof line, "%4d  %5lld  %5lld  %s\n", static_cast<int>(i + 1),
                      static_cast<long long>(runs[i].score), static_cast<long long>(runs[i].level), runs[i].finished.c_str());
        table += line;
    }
    return table;
}

std::string scoresJson(const std::vector<RunTable::Run>& runs) {
    hosts::JsonWriter json;
    json.beginArray();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        json.beginObject();
        json.key("rank").value(static_cast<int>(i + 1));
        json.key("score").value(static_cast<long>(runs[i].score));
        json.key("level").value(static_cast<long>(runs[i].level));
        json.key("finished").value(runs[i].finished);
        json.endObject();
    }
    json.endArray();
    return json.text();
}

int runScoresCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                     std::ostream& err) {
    // A second word, even a repeated --json, makes this false and leads to the usage error.
    const bool asJson = args.size() == 1 && args[0] == "--json";
    if (!args.empty() && !asJson) {
        err << "hexstars: scores takes nothing or --json\nusage: hexstars [--data-dir DIR] scores [--json]\n";
        return 2;
    }
    std::vector<std::string> skipped;
    const StoreResult<std::vector<RunTable::Run>> runs = RunTable::readBest(dataDir, kScoresShown, &skipped);
    if (!runs) {
        err << "hexstars: the finished runs cannot be read: " << runs.error().cause << "\n";
        return 1;
    }
    // These go to err so that out holds nothing but the table or the JSON.
    for (const std::string& line : skipped) err << "hexstars: " << line << "\n";
    // The flush pushes buffered text out before the stream is tested, so a full disk shows up in
    // the exit status.
    out << (asJson ? scoresJson(*runs) + "\n" : scoresTable(*runs)) << std::flush;
    if (out) return 0;
    err << "hexstars scores: the output cannot be written\n";
    return 1;
}

}  // namespace hexstars
