/*
 * Chooses picture paths for stars and tutorial cards, asking glyphsOn on each call, so a changed
 * setting applies from the next lookup.
 */
#include "Classes/game/StarLook.h"

#include "Classes/AssetTable.h"
#include "Classes/host/TextFormat.h"
#include "engine/platform/SettingsStore.h"

namespace hexstars::starlook {
namespace {

bool& processSwitch() {
    static bool on = false;
    return on;
}

}  // namespace

bool glyphsOn() {
    // Either switch is enough: turning the process switch off does not override a non-zero stored
    // setting.
    return processSwitch() || engine::SettingsStore::shared().getInt(kGlyphSetting, 0) != 0;
}

void setGlyphsForProcess(bool on) { processSwitch() = on; }

std::string normalPicture(int colour) { return formatted(glyphsOn() ? "pic/g%d.png" : kStarPicture, colour); }

std::string highlightedPicture(int colour) { return formatted(glyphsOn() ? "pic/g%dB.png" : kHighlightedStarPicture, colour); }

std::string tutorialCard(const std::string& card) {
    if (!glyphsOn() || (card != "pic/pack2.png" && card != "pic/pack3.png")) return card;
    // Cuts the four characters of ".png", which both cards accepted above end in.
    return card.substr(0, card.size() - 4) + "g.png";
}

}  // namespace hexstars::starlook
