// The desktop host store as the game reads a saved game from it. The input fills a fresh store
// with any values under the game's keys (any board length and codes, any level index and score,
// values of the wrong kind, and rows the store itself would never write), then the game boots
// with it, restores the saved game in a game scene, plays a few taps and leaves with the back
// key. Nothing may crash; the board and the stored values must stay sound.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/game/GameLayer.h"
#include "Classes/game/Star.h"
#include "Classes/host/HostStore.h"
#include "desktop/store/SqliteHostStore.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/GameHarness.h"
#include "tools/fuzz/FuzzTempDir.h"

namespace {

using hexstars::SqliteHostStore;

hexstars::fuzz::FuzzTempDir& folder() {
    static hexstars::fuzz::FuzzTempDir dir;
    return dir;
}

// Every key the game reads or writes in the host store.
const char* const kKeys[] = {"isFirst", "haveMap", "currMap", "guanKa", "score", "maxScore", "notFirstRun", "firstRedraw", "magicStarNum", "magicButtonNum"};

int anyInt(FuzzedDataProvider& in) {
    static const int kEdges[] = {-1, 0, 1, 2, 5, 6, 9, 100, 1000000, INT_MIN, INT_MAX, INT_MAX - 3};
    if (in.ConsumeBool()) return kEdges[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kEdges) - 1)];
    return in.ConsumeIntegral<int>();
}

// A colour code most of the time, anything now and then.
int anyCode(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange(0, 15) < 14 ? in.ConsumeIntegralInRange(0, 5) : anyInt(in); }

void writeThroughStore(FuzzedDataProvider& in, SqliteHostStore& store, const char* key) {
    SqliteHostStore::Entry entry;
    entry.key = key;
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        entry.kind = SqliteHostStore::Kind::Int;
        entry.value = anyInt(in);
        break;
    case 1:
        entry.kind = SqliteHostStore::Kind::Bool;
        entry.value = in.ConsumeBool() ? 1 : 0;
        break;
    case 2:
        // The saved board's own shape, so that restores get past the length check.
        entry.kind = SqliteHostStore::Kind::Ints;
        entry.rows = 10;
        entry.columns = 11;
        for (int i = 0; i < 110; ++i) entry.ints.push_back(anyCode(in));
        break;
    default:
        entry.kind = SqliteHostStore::Kind::Ints;
        entry.rows = in.ConsumeIntegralInRange(0, 13);
        entry.columns = in.ConsumeIntegralInRange(0, 13);
        for (int i = 0; i < entry.rows * entry.columns; ++i) entry.ints.push_back(anyCode(in));
        break;
    }
    store.write(entry);
}

// A row as another program might have left it: any kind text, a value of any SQL type, any
// shape, a blob of any length.
void writeRawRow(FuzzedDataProvider& in, sqlite3* db, const char* key) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries (key, kind, int_value, rows, cols, ints) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                           -1, &raw, nullptr) != SQLITE_OK) {
        return;
    }
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> insert(raw, sqlite3_finalize);
    static const char* const kKinds[] = {"int", "bool", "ints", "text"};
    sqlite3_bind_text(raw, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(raw, 2, kKinds[in.ConsumeIntegralInRange(0, 3)], -1, SQLITE_STATIC);
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        sqlite3_bind_int64(raw, 3, in.ConsumeIntegral<std::int64_t>());
        break;
    case 1:
        sqlite3_bind_double(raw, 3, in.ConsumeFloatingPoint<double>());
        break;
    case 2: {
        const std::string text = in.ConsumeRandomLengthString(16);
        sqlite3_bind_text(raw, 3, text.c_str(), -1, SQLITE_TRANSIENT);
        break;
    }
    default:
        break;  // NULL
    }
    sqlite3_bind_int64(raw, 4, in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int64_t>(-2, 12) : in.ConsumeIntegral<std::int64_t>());
    sqlite3_bind_int64(raw, 5, in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int64_t>(-2, 12) : in.ConsumeIntegral<std::int64_t>());
    const std::vector<std::uint8_t> blob = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 600));
    if (in.ConsumeBool()) sqlite3_bind_blob(raw, 6, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    sqlite3_step(raw);
}

// Cells the restore may keep: the first 110 of the array read, when it has that many colour codes.
std::optional<std::vector<int>> keptCells(SqliteHostStore& store) {
    const std::optional<SqliteHostStore::Entry> entry = store.entry("currMap");
    if (!entry || entry->kind != SqliteHostStore::Kind::Ints || entry->ints.size() < 110) return std::nullopt;
    std::vector<int> cells(entry->ints.begin(), entry->ints.begin() + 110);
    for (int code : cells) {
        if (code < 0 || code > 5) return std::nullopt;
    }
    return cells;
}

std::optional<int> storedInt(SqliteHostStore& store, const char* key) {
    const std::optional<SqliteHostStore::Entry> entry = store.entry(key);
    if (!entry || entry->kind != SqliteHostStore::Kind::Int) return std::nullopt;
    return entry->value;
}

std::vector<int> cellsOf(const hexstars::GameLayer& layer) {
    std::vector<int> cells;
    for (const auto& row : layer.starMap) cells.insert(cells.end(), std::begin(row), std::end(row));
    return cells;
}

// The colour map, the star grid and the stars agree; no star is left marked.
void checkBoard(const hexstars::GameLayer& layer) {
    for (int index = 0; index < hexstars::kBoardCells; ++index) {
        const int row = index / hexstars::kBoardCols;
        const int col = index % hexstars::kBoardCols;
        const int code = layer.starMap[row][col];
        const hexstars::Star* star = layer.starGrid[static_cast<std::size_t>(index)];
        if (code < 0 || code > 5) std::abort();
        if (code == 0) {
            if (star) std::abort();
            continue;
        }
        if (!star || star->row != row || star->col != col || star->type != code || star->visited) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return folder().path().empty() ? 1 : 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    folder().clear();
    const std::filesystem::path dataDir = folder().path() / "data";

    hexstars::test::HarnessOptions options;
    options.seed = in.ConsumeIntegral<std::uint16_t>();
    options.freshInstall = in.ConsumeBool();
    hexstars::test::GameHarness game(options);

    std::unique_ptr<SqliteHostStore> store = SqliteHostStore::open(dataDir).take();
    if (!store) std::abort();  // a fresh folder always opens
    sqlite3* raw = nullptr;
    if (sqlite3_open((dataDir / SqliteHostStore::kFileName).c_str(), &raw) != SQLITE_OK) std::abort();
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, sqlite3_close);
    for (const char* key : kKeys) {
        switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
            break;  // never written
        case 1:
            writeRawRow(in, raw, key);
            break;
        default:
            writeThroughStore(in, *store, key);
            break;
        }
    }
    other.reset();
    if (in.ConsumeBool()) game.settings().setInt("pop_magic_nums", anyInt(in));
    if (in.ConsumeBool()) game.settings().setInt("pop_refreash_nums", anyInt(in));

    SqliteHostStore* stored = store.get();
    const std::optional<std::vector<int>> kept = keptCells(*stored);
    const std::optional<int> savedScore = storedInt(*stored, "score");
    // A launch that finds no first-run flag writes the first-run values, best score 0 among them.
    const std::optional<SqliteHostStore::Entry> firstRun = stored->entry("isFirst");
    const bool launchedBefore = firstRun && firstRun->kind == SqliteHostStore::Kind::Bool && firstRun->value == 0;
    const std::optional<int> bestBefore = launchedBefore ? storedInt(*stored, "maxScore") : std::nullopt;
    hexstars::HostStore::install(stored);

    game.launch();
    const int level = in.ConsumeBool() ? in.ConsumeIntegral<int>() : std::max(0, storedInt(*stored, "guanKa").value_or(0));
    hexstars::GameLayer* layer = game.goToGame(level, false);
    if (!layer) std::abort();
    if (kept && cellsOf(*layer) != *kept) std::abort();
    if (!kept) {
        for (int code : cellsOf(*layer)) {
            if (code < 1 || code > 5) std::abort();
        }
    }
    if (layer->score != (savedScore.value_or(-1) < 0 ? 0 : *savedScore)) std::abort();
    if (layer->mapNumber != level) std::abort();

    game.frames(in.ConsumeIntegralInRange(0, 200));
    const int taps = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < taps && game.layer<hexstars::GameLayer>() == layer; ++i) {
        game.tap(in.ConsumeFloatingPointInRange<float>(-20, 500), in.ConsumeFloatingPointInRange<float>(-20, 820));
        game.frames(in.ConsumeIntegralInRange(0, 20));
        checkBoard(*layer);
    }
    if (game.layer<hexstars::GameLayer>() == layer) {
        checkBoard(*layer);
        const std::vector<int> board = cellsOf(*layer);
        const int mapNumber = layer->mapNumber;
        game.back();
        const std::optional<SqliteHostStore::Entry> saved = stored->entry("currMap");
        if (!saved || saved->ints != board || storedInt(*stored, "guanKa") != mapNumber) std::abort();
        if (stored->entry("haveMap").value_or(SqliteHostStore::Entry{}).value != 1) std::abort();
    }
    game.frames(60);
    if (bestBefore && storedInt(*stored, "maxScore").value_or(INT_MIN) < *bestBefore) std::abort();
    return 0;
}
