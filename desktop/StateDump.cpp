/*
 * Writes the state of the running program as one JSON object, for a reader outside it. takeLine()
 * finds the running scene's first layer, and dynamic_cast on that layer decides both the scene's
 * name and which of the game and intro parts is filled. The helpers write into one shared
 * JsonWriter, so the order of calls is the order of the output. Taking the sounds, host calls and
 * log lines changes state: a second line does not repeat them.
 */
#include "desktop/StateDump.h"

#include <utility>

#include "desktop/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Label.h"
#include "game/GameLayer.h"
#include "game/Star.h"
#include "screens/FlowLoadLayer.h"
#include "screens/LayerBetweenMainAndGame.h"
#include "screens/MainLayer.h"
#include "shell/Globals.h"

namespace hexstars::desktop {

namespace {

// The screen's layer: the first child of a scene that is not a transition.
engine::Node* screenLayer(engine::Scene* running) {
    // A transition is itself a Scene, so it is ruled out before its children are looked at. While
    // one runs there is no screen layer, and the game and intro parts both come out as null.
    if (!running || dynamic_cast<engine::Transition*>(running)) return nullptr;
    const auto& children = running->getChildren();
    return children.empty() ? nullptr : children.front();
}

void writeStrings(JsonWriter& json, const std::vector<std::string>& texts) {
    json.beginArray();
    for (const std::string& text : texts) json.value(text);
    json.endArray();
}

// A missing label is written as null, so the key is present either way and differs from an empty
// text.
void writeLabel(JsonWriter& json, const char* name, const engine::Label* label) {
    json.key(name);
    if (label) {
        json.value(label->getString());
    } else {
        json.null();
    }
}

// Called right after the caller has written a key, so it must write exactly one value: null
// without a game layer, else the object. writeIntro() follows the same rule.
void writeGame(JsonWriter& json, const GameLayer* game) {
    if (!game) {
        json.null();
        return;
    }
    json.beginObject();
    json.key("starMap").beginArray();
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
    json.key("touchEnabled").value(game->acceptsTouches());
    json.key("selection").beginArray();
    for (const Star* star : game->cascadeStars) {
        // Empty slots are skipped, so selection can be shorter than cascadeStars. Stars at row 2,
        // columns 3 and 4, with a null between them give [[2,3],[2,4]].
        if (!star) continue;
        json.beginArray().value(star->row).value(star->col).endArray();
    }
    json.endArray();
    json.endObject();
}

void writeIntro(JsonWriter& json, const LayerBetweenMainAndGame* intro) {
    if (!intro) {
        json.null();
        return;
    }
    json.beginObject();
    json.key("mapNumber").value(intro->mapNumber);
    writeLabel(json, "levelLabel", intro->levelLabel);
    writeLabel(json, "captionLabel", intro->captionLabel);
    writeLabel(json, "targetLabel", intro->targetLabel);
    json.endObject();
}

// The same shape as `hexstars store dump`, written here so that every key comes out valid.
void writeHostStore(JsonWriter& json, const std::vector<HostStoreEntry>& entries) {
    json.beginObject();
    for (const HostStoreEntry& entry : entries) {
        json.key(entry.key).beginObject();
        json.key("kind").value(HostStoreEntry::kindName(entry.kind));
        // Int and Bool share the field entry.value: a Bool of 0 becomes false, any other number
        // true. Ints are written as one flat array, so rows and cols go with it to let a reader
        // restore the grid. A new kind needs a case here, or its entry would carry only its kind.
        switch (entry.kind) {
            case HostStoreEntry::Kind::Int: json.key("value").value(entry.value); break;
            case HostStoreEntry::Kind::Bool: json.key("value").value(entry.value != 0); break;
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

// The null and transition tests come first because screenLayer() returns null for both and they
// would otherwise read as other. That name is left for an empty scene, where each cast of the null
// layer fails, and for a layer of a type not listed here.
const char* StateDump::sceneName(engine::Scene* running) {
    if (!running) return "none";
    if (dynamic_cast<engine::Transition*>(running)) return "transition";
    engine::Node* layer = screenLayer(running);
    if (dynamic_cast<FlowLoadLayer*>(layer)) return "load";
    if (dynamic_cast<MainLayer*>(layer)) return "main";
    if (dynamic_cast<LayerBetweenMainAndGame*>(layer)) return "intro";
    if (dynamic_cast<GameLayer*>(layer)) return "game";
    return "other";
}

std::string StateDump::takeLine() {
    engine::Director& director = engine::Director::shared();
    engine::Scene* running = director.runningScene();
    engine::Node* layer = screenLayer(running);

    JsonWriter json;
    json.beginObject();
    json.key("frame").value(director.frameCount());
    json.key("time").value(director.getElapsedTime(), 4);
    json.key("scene").value(sceneName(running));
    json.key("globals").beginObject();
    json.key("HAVESOUND").value(HAVESOUND);
    json.key("CONTINUESCORE").value(CONTINUESCORE);
    json.endObject();
    // The cast gives null when the layer is of another type, which writeGame() turns into a JSON
    // null. The intro part below works the same way.
    json.key("game");
    writeGame(json, dynamic_cast<GameLayer*>(layer));
    json.key("intro");
    writeIntro(json, dynamic_cast<LayerBetweenMainAndGame*>(layer));
    json.key("sounds");
    writeStrings(json, sources_.takeSounds());
    json.key("host");
    writeStrings(json, sources_.takeHostCalls());
    // Taken after the sounds and host calls, so whatever those two steps log is still part of this
    // line.
    json.key("log");
    writeStrings(json, engine::LogBuffer::shared().takeNew());
    // A line the store logs while it is read here goes to the next state's log.
    json.key("store").beginObject();
    // This host lists stored entries; the one at the top level lists calls. They do not clash
    // because this one sits inside the store object.
    json.key("host");
    writeHostStore(json, sources_.storeEntries());
    json.key("settings");
    writeSettings(json);
    json.endObject();
    json.endObject();
    return json.text();
}

}  // namespace hexstars::desktop
