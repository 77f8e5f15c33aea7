/*
 * Sets the sound flag from outside the game and changes the loudspeaker picture on the running
 * menu or game screen to match.
 */
#include "Classes/app/SoundSwitch.h"

#include "Classes/game/GameLayer.h"
#include "Classes/host/Globals.h"
#include "Classes/screens/MainLayer.h"
#include "engine/director/Transition.h"
#include "engine/scene/Sprite.h"

namespace hexstars {

namespace {

// The loudspeaker pictures both screens draw.
constexpr const char* kSoundOnPicture = "pic/labaok.png";
constexpr const char* kSoundOffPicture = "pic/labano.png";

engine::Sprite* loudspeaker(engine::Scene* running) {
    // During a transition no icon is looked for: the flag still changes, but no picture does.
    if (!running || dynamic_cast<engine::Transition*>(running)) return nullptr;
    for (engine::Node* child : running->children()) {
        if (auto* menu = dynamic_cast<MainLayer*>(child)) return menu->soundIcon;
        if (auto* game = dynamic_cast<GameLayer*>(child)) return game->soundIcon;
    }
    return nullptr;
}

}  // namespace

void switchSound(engine::Scene* running, bool on) {
    // An unchanged setting returns early and leaves the picture untouched.
    if (HAVESOUND == on) return;
    HAVESOUND = on;
    if (engine::Sprite* icon = loudspeaker(running)) icon->setTexture(on ? kSoundOnPicture : kSoundOffPicture);
}

}  // namespace hexstars
