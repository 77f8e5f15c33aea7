/*
 * Keeps the score and decides how a level ends. Earned points wait in pendingScore, and
 * changeScore moves them into score a few at a time and notes when the target is reached. Once
 * starCanTouch is false, playDongHuaCanNotTouch clears the leftover stars tick by tick,
 * finishEndSequence pays the bonus, and a marker's call-back leads to vectoryOrFailed, which picks
 * the next level or the main scene by targetReached. The counts of the two props are also kept
 * here, each in two stores that are changed together.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Classes/AssetTable.h"
#include "Classes/app/SceneManager.h"
#include "Classes/effects/EffectsUtil.h"
#include "Classes/effects/ParticlesUtil.h"
#include "Classes/game/BoardRules.h"
#include "Classes/game/GameLayer.h"
#include "Classes/game/LevelTarget.h"
#include "Classes/game/Star.h"
#include "Classes/host/Globals.h"
#include "Classes/host/HostBridge.h"
#include "Classes/host/JNIUtil.h"
#include "Classes/host/TextFormat.h"
#include "Classes/ui/VisibleArea.h"
#include "engine/actions/CallbackWithData.h"
#include "engine/actions/Delay.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/platform/Dictionary.h"
#include "engine/platform/SettingsStore.h"

namespace hexstars {

namespace {

constexpr int kScorePerFrame = 5;
// The level-passed and game-over banners drop through the top bar (z-orders up to 5) onto the
// board, so they are drawn above both; the tutorial's nodes and the bursts stay above them.
constexpr int kVerdictZOrder = 6;
constexpr const char* kMagicStarKey = "pop_magic_nums";
constexpr const char* kRefreshKey = "pop_refreash_nums";

void showNumber(engine::Label* label, int value) {
    if (label) label->setText(decimal(value));
}

// The sum is made in 64 bits, where two ints cannot overflow, and then held to the int range:
// INT_MAX plus 5 stays INT_MAX.
int clampedSum(int value, int delta) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + delta;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// A change of a prop count: the settings store's count and its copy in the host store each
// apply `delta` to the count as it stands when kept, so two players' spends both count.
void changeCount(const char* settingsKey, const char* hostKey, int delta) {
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    // Read before the change, because the host store is handed the count from before delta as well
    // as delta itself.
    const int before = settings.getInt(settingsKey, 1);
    settings.addInt(settingsKey, delta, 1);
    settings.flush();
    JNIUtil::addToInt(hostKey, delta, before, JNICLASSPATH);
}

}  // namespace

void GameLayer::changeScore(float dt) {
    if (pendingScore > 0) {
        score = clampedSum(score, kScorePerFrame);
        showScore();
        pendingScore -= kScorePerFrame;
    }

    if (targetReached) return;
    // Points still being counted are included, so the target is met as soon as they are earned:
    // with score 990, 20 waiting and a target of 1000, the first frame makes 995 + 15 = 1010 and
    // shows the banner.
    if (static_cast<std::int64_t>(score) + pendingScore < levelTarget(mapNumber)) return;
    playSceneSound(kSoundTargetReached);
    engine::Sprite* banner = engine::Sprite::create("pic/ggsuccess.png");
    banner->setPosition(240, 400);
    addChild(banner, 4);
    banner->runAction(engine::Sequence::create({EffectsUtil::createEffect(0, 0.5f), engine::MoveBy::create(0.3f, {180, 140})}));
    targetReached = true;
}

// A count without praise ends at the first test. A prize is stored at once, not when the picture
// has gone, so leaving during the animation does not lose it.
void GameLayer::giveGuLI(int n) {
    const std::optional<board::Praise> praise = board::praiseFor(n);
    if (!praise) return;
    if (praise->awardsRefresh) SaveMagicButtonNum(1);
    playSceneSound(praise->sound);
    engine::Sprite* picture = engine::Sprite::create(praise->picture);
    picture->setPosition(240, 520);
    addChild(picture, 4);
    auto removeSelf = [this](engine::Node* node, void* data) { callFuncRemoveSelf(node, data); };
    picture->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.3f, 1.2f), engine::ScaleTo::create(0.2f, 0.9f), engine::CallbackWithData::create(removeSelf, nullptr)}));
    if (praise->awardsMagicStar) SaveMagicStarNum(1);
}

// The answer is simply whether board::findFirstPair finds a pair. The branches below choose
// nothing but a log line: neighbour 4 in an odd row logs step4, a higher one step5.
bool GameLayer::panDuanStarCanTouchForPlay() {
    const std::optional<board::Pair> pair = board::findFirstPair(starMap);
    if (!pair) {
        engine::log("panduan false");
        return false;
    }
    if (pair->neighbour < 4) {
        engine::log("setp1");
    } else if (pair->cell.row % 2 == 0) {
        engine::log(pair->neighbour == 4 ? "step2" : "step3");
    } else {
        engine::log(pair->neighbour == 4 ? "step4" : "step5");
    }
    return true;
}

void GameLayer::playDongHuaCanNotTouch(float dt) {
    if (starCanTouch) return;
    board::EndTick tick;
    board::endTick(starMap, tick);
    for (int i = 0; i < tick.count; ++i) {
        const board::Cell cell = tick.cleared[i];
        // Kept before burstStar sets the cell to 0, since saveGame puts these colours back if the
        // player leaves during the end sequence.
        endClearedColours[cell.row][cell.col] = starMap[cell.row][cell.col];
        burstStar(cell.row, cell.col);
        playSceneSound(kSoundBroken);
        // Each cleared star counts one step up to kBonusSteps; stars after that burst without a
        // label and leave the bonus as it is.
        if (bonusStep < board::kBonusSteps) {
            showBonusLabel();
            ++bonusStep;
        }
    }
    if (tick.finished) finishEndSequence();
}

void GameLayer::showBonusLabel() {
    engine::Label* label = engine::Label::create("0", kLabelFont, 25);
    if (!label) return;
    label->setPosition(240, 400);
    addChild(label, 4);
    label->setText(engine::Dictionary::lookup("strings.xml", "bonus") + decimal(board::endBonus(bonusStep)));
    auto removeSelf = [this](engine::Node* node, void* data) { callFuncRemoveSelf(node, data); };
    label->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 0.9f), engine::CallbackWithData::create(removeSelf, nullptr)}));
}

void GameLayer::finishEndSequence() {
    // saveGame takes the bonus off again while this is set, and endOfLevelTick stops its timer on
    // it, so the flag and the payment below belong together.
    endBonusPaid = true;
    score = clampedSum(score, board::endBonus(bonusStep));
    showScore();
    // The verdict comes from an action so that it runs at the start of the next frame.
    engine::Sprite* marker = engine::Sprite::create("pic/stars.png");
    marker->setPosition(240, 600);
    addChild(marker);
    auto lastStar = [this](engine::Node* node, void* data) { callFuncLastStarBom(node, data); };
    marker->runAction(engine::Sequence::create({engine::CallbackWithData::create(lastStar, nullptr)}));
}

void GameLayer::callFuncLastStarBom(engine::Node* node, void* data) {
    cancelTimer(kEndTickKey);
    if (node) node->removeFromParent();
    vectoryOrFailed();
}

void GameLayer::vectoryOrFailed() {
    if (!targetReached) {
        // The game is over: no save is left to continue it, and a new game records no run for it.
        gameInProgress = false;
        JNIUtil::saveBool("haveMap", false, JNICLASSPATH);
        dropVerdictPicture("pic/fail.png", &GameLayer::callFuncToMainScene);
        playSceneSound(kSoundGameOver);
        CONTINUESCORE = 0;
        storeBestScore();
        // The run ends here, with what the score counter is still counting up.
        HostBridge::getInstance().runFinished(clampedSum(score, pendingScore), mapNumber + 1);
        return;
    }

    playSceneSound(kSoundFire);
    const long width = wholePoints(visibleSize.width);
    const long height = wholePoints(visibleSize.height);
    for (int i = 0; i < 3; ++i) {
        // Both numbers are drawn before the null check, so each round takes two from the shared
        // source even when no effect was made.
        const long r1 = engine::randomNext();
        const long r2 = engine::randomNext();
        engine::ParticleSystem* fireworks = ParticlesUtil::createParticleSystem(7);
        if (!fireworks) continue;
        fireworks->setPosition(visibleOrigin.x + static_cast<float>(r1 % width), visibleOrigin.y + static_cast<float>(r2 % height));
        addChild(fireworks, 1);
    }
    dropVerdictPicture("pic/win.png", &GameLayer::callFuncToNextGameScene);
    // Includes the points still being counted, which would otherwise be lost if the scene changed
    // before the counter had finished.
    CONTINUESCORE = clampedSum(score, pendingScore);
    playSceneSound(kSoundWin);
}

// The picture falls from y 900 to 400 in 1 s and rests for 0.8 + 1.0 s; then the given method runs
// on this layer, 2.8 s after the start.
void GameLayer::dropVerdictPicture(const char* picture, void (GameLayer::*then)(engine::Node*, void*)) {
    engine::Sprite* verdict = engine::Sprite::create(picture);
    verdict->setPosition(240, 900);
    addChild(verdict, kVerdictZOrder);
    auto next = [this, then](engine::Node* node, void* data) { (this->*then)(node, data); };
    verdict->runAction(engine::Sequence::create({engine::MoveTo::create(1.0f, {240, 400}), engine::Delay::create(0.8f),
                                                 engine::Delay::create(1.0f), engine::CallbackWithData::create(next, nullptr)}));
}

void GameLayer::callFuncToNextGameScene(engine::Node* node, void* data) {
    if (!sceneManager) {
        engine::warn("game layer has no scene manager: staying on level %d", mapNumber);
        return;
    }
    // Adding 1 at INT_MAX would overflow, so that level leads to itself.
    sceneManager->goToBetweenScene(mapNumber < INT_MAX ? mapNumber + 1 : mapNumber, true);
}

void GameLayer::callFuncToMainScene(engine::Node* node, void* data) {
    if (!sceneManager) {
        engine::warn("game layer has no scene manager: staying on level %d", mapNumber);
        return;
    }
    sceneManager->goToMainScene();
}

void GameLayer::showScore() {
    showNumber(scoreLabel, score);
    // A score that equals the best goes on and is stored as well; from there each step of the
    // counter raises the best with it.
    if (score < bestScore) return;
    bestScore = score;
    showNumber(bestScoreLabel, bestScore);
    storeBestScore();
}

void GameLayer::storeBestScore() { JNIUtil::saveHighestInt("maxScore", bestScore, JNICLASSPATH); }

int GameLayer::GetMagicStarNum() { return engine::SettingsStore::shared().getInt(kMagicStarKey, 1); }

// Takes a change, not a total: giveGuLI passes 1 and magicRecolour -1. The label is redrawn last
// because it reads the count back from the store.
void GameLayer::SaveMagicStarNum(int delta) {
    changeCount(kMagicStarKey, "magicStarNum", delta);
    ChangeMagicStar();
}

int GameLayer::GetMagicButtonNum() { return engine::SettingsStore::shared().getInt(kRefreshKey, 1); }

void GameLayer::SaveMagicButtonNum(int delta) {
    changeCount(kRefreshKey, "magicButtonNum", delta);
    ChangeMagicButton();
}

}  // namespace hexstars
