/*
 * Builds the one-line JSON state from three origins: a snapshot of the running scene, the host's
 * callbacks, and the engine's log and settings. takeLine() fixes the order of the parts, and the
 * helpers above it each write one value after the caller has written its key. Sounds, host calls
 * and log lines are drained as they are written, so building a line changes what the next one
 * reports.
 */
#include "hosts/common/StateDump.h"

#include <optional>
#include <utility>

#include "Classes/app/GameSnapshot.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SettingsStore.h"
#include "hosts/common/JsonWriter.h"

namespace hexstars::hosts {

namespace {

void writeStrings(JsonWriter& json, const std::vector<std::string>& texts) {
    json.beginArray();
    for (const std::string& text : texts) json.value(text);
    json.endArray();
}

// Writes the key and its value together. An absent text becomes null, while a present but empty
// one stays "", so a reader can tell the two apart.
void writeText(JsonWriter& json, const char* name, const std::optional<std::string>& text) {
    json.key(name);
    if (text) {
        json.value(*text);
    } else {
        json.null();
    }
}

// The caller has already written the key, so a missing game must still produce a value: null keeps
// the object well formed.
void writeGame(JsonWriter& json, const std::optional<GameFields>& game) {
    if (!game) {
        json.null();
        return;
    }
    json.beginObject();
    json.key("starMap").beginArray();
    // One inner array per row, so a map of two rows with codes 1, 2 and 3, 4 comes out as
    // [[1,2],[3,4]].
    for (const auto& row : game->starMap) {
        json.beginArray();
        for (int code : row) json.value(code);
        json.endArray();
    }
    json.endArray();
    json.key("score").value(game->score);
    json.key("pendingScore").value(game->pendingScore);
    json.key("bestScore").value(game->bestScore);
    json.key("mapNumber").value(game->mapNumber);
    json.key("targetReached").value(game->targetReached);
    json.key("starCanTouch").value(game->starCanTouch);
    json.key("bonusStep").value(game->bonusStep);
    json.key("magicMode").value(game->magicMode);
    json.key("magicColor").value(game->magicColor);
    json.key("notFirstRun").value(game->notFirstRun);
    json.key("touchEnabled").value(game->touchEnabled);
    json.key("selection").beginArray();
    // Each cell is a [row, col] pair: row 3, column 5 gives [3,5]. With nothing selected the
    // result is [], not null.
    for (const board::Cell& cell : game->selection) json.beginArray().value(cell.row).value(cell.col).endArray();
    json.endArray();
    json.key("cursor");
    if (game->cursor) {
        json.beginArray().value(game->cursor->row).value(game->cursor->col).endArray();
    } else {
        json.null();
    }
    json.key("hint");
    // Unlike the selection, an empty hint is written as null, so a reader must accept null or a
    // list of pairs.
    if (game->hint.empty()) {
        json.null();
    } else {
        json.beginArray();
        for (const board::Cell& cell : game->hint) json.beginArray().value(cell.row).value(cell.col).endArray();
        json.endArray();
    }
    json.endObject();
}

void writeIntro(JsonWriter& json, const std::optional<IntroFields>& intro) {
    if (!intro) {
        json.null();
        return;
    }
    json.beginObject();
    json.key("mapNumber").value(intro->mapNumber);
    writeText(json, "levelLabel", intro->levelLabel);
    writeText(json, "captionLabel", intro->captionLabel);
    writeText(json, "targetLabel", intro->targetLabel);
    json.endObject();
}

// The same shape as `hexstars store dump`, written here so that every key comes out valid.
void writeHostStore(JsonWriter& json, const std::vector<HostStoreEntry>& entries) {
    json.beginObject();
    for (const HostStoreEntry& entry : entries) {
        json.byteKey(entry.key).beginObject();
        json.key("kind").value(HostStoreEntry::kindName(entry.kind));
        // There is no default case: a kind added to the enum needs its own case here, or its entry
        // is written with "kind" but no "value".
        switch (entry.kind) {
            case HostStoreEntry::Kind::Int: json.key("value").value(entry.value); break;
            // A Bool entry keeps its state in the same `value` field as an Int. The comparison
            // selects the bool overload, so a stored 1 is written as true rather than 1.
            case HostStoreEntry::Kind::Bool: json.key("value").value(entry.value != 0); break;
            // The numbers go out as one flat array, not nested like starMap; rows and cols tell
            // the reader how to fold it.
            case HostStoreEntry::Kind::Ints:
                json.key("rows").value(entry.rows);
                json.key("cols").value(entry.columns);
                json.key("value").beginArray();
                for (int value : entry.ints) json.value(value);
                json.endArray();
                break;
        }
        json.endObject();
    }
    json.endObject();
}

void writeSettings(JsonWriter& json) {
    json.beginObject();
    for (const auto& [key, value] : engine::SettingsStore::shared().entries()) json.key(key).value(value);
    json.endObject();
}

}  // namespace

StateDump::StateDump(Sources sources) : sources_(std::move(sources)) {}

// The three callbacks in sources_ must be set, since calling an empty std::function throws
// std::bad_function_call. The snapshot is taken before anything is written, so the scene, globals,
// game and intro parts come from one moment.
std::string StateDump::takeLine() {
    engine::Director& director = engine::Director::shared();
    const GameSnapshot snapshot = takeGameSnapshot(director.runningScene());

    JsonWriter json;
    json.beginObject();
    json.key("frame").value(director.frameCount());
    json.key("time").value(director.elapsedTime(), 4);
    json.key("scene").value(snapshot.scene);
    json.key("globals").beginObject();
    json.key("HAVESOUND").value(snapshot.haveSound);
    json.key("CONTINUESCORE").value(snapshot.continueScore);
    json.endObject();
    json.key("game");
    writeGame(json, snapshot.game);
    json.key("intro");
    writeIntro(json, snapshot.intro);
    json.key("sounds");
    writeStrings(json, sources_.takeSounds());
    json.key("host");
    writeStrings(json, sources_.takeHostCalls());
    json.key("log");
    writeStrings(json, engine::LogBuffer::shared().takeNew());
    // A line the store logs while it is read here goes to the next state's log.
    json.key("store").beginObject();
    json.key("host");
    writeHostStore(json, sources_.storeEntries());
    json.key("settings");
    writeSettings(json);
    json.endObject();
    json.endObject();
    return json.text();
}

}  // namespace hexstars::hosts
