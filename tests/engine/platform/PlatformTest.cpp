/*
 * Covers small engine services: random numbers, the log buffer, notifications and audio backends.
 * Apart from the private generator, they are reached through process-wide state, so the tests seed
 * or clear it first and detach what they own before returning.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Notifications.h"

namespace engine {
namespace {

TEST(RandomTest, SharedSourceIsTheCLibrarysGenerator) {
    seedRandom(99);
    const long first = randomNext();
    srand48(99);
    EXPECT_EQ(first, lrand48());
}

TEST(RandomTest, PrivateGeneratorFollowsItsSeedLikeTheSharedOneAndLeavesItAlone) {
    for (long seed : {0L, 1L, 42L, 123456789L}) {
        srand48(7);
        const long sharedBefore = lrand48();
        // Seeding with 7 again rewinds the shared source, so its next draw must equal sharedBefore
        // unless the five private draws moved it. Only then is it reseeded to compare the two
        // sequences.
        srand48(7);
        PrivateRandom mine(seed);
        std::vector<long> own;
        for (int i = 0; i < 5; ++i) own.push_back(mine.next());
        EXPECT_EQ(lrand48(), sharedBefore) << "seed " << seed;
        srand48(seed);
        for (long value : own) EXPECT_EQ(value, lrand48()) << "seed " << seed;
    }
}

TEST(LogBufferTest, KeepsTheNewestLinesAndHandsOutNewOnes) {
    LogBuffer& buffer = LogBuffer::shared();
    buffer.setEcho(false);
    buffer.clear();
    log("one %d", 1);
    EXPECT_EQ(buffer.takeNew(), std::vector<std::string>{"one 1"});
    log("two");
    log("two");
    EXPECT_EQ(buffer.takeNew(), (std::vector<std::string>{"two", "two"}));
    EXPECT_TRUE(buffer.takeNew().empty());
    EXPECT_EQ(buffer.countOf("two"), 2u);
    // Ten lines more than fit push out the oldest, so numbers 10 to kCapacity + 9 remain. The new
    // lines handed out afterwards are limited to kCapacity as well.
    for (std::size_t i = 0; i < LogBuffer::kCapacity + 10; ++i) log("line %zu", i);
    const std::vector<std::string> lines = buffer.lines();
    ASSERT_EQ(lines.size(), LogBuffer::kCapacity);
    EXPECT_EQ(lines.front(), "line 10");
    EXPECT_EQ(lines.back(), "line " + std::to_string(LogBuffer::kCapacity + 9));
    EXPECT_EQ(buffer.takeNew().size(), LogBuffer::kCapacity);
    buffer.clear();
}

TEST(NotificationsTest, ObserversAreCalledInOrderAndCanBeRemoved) {
    Notifications& centre = Notifications::shared();
    centre.clear();
    std::vector<std::string> calls;
    int ownerA = 0, ownerB = 0;
    centre.addObserver(&ownerA, "event_come_to_foreground", [&](RefCounted*) { calls.push_back("a"); });
    centre.addObserver(&ownerB, "event_come_to_foreground", [&](RefCounted*) {
        calls.push_back("b");
        // Removes the other owner while a post is being delivered. Its observer has already run by
        // then, so the first post still counts 2 and the next counts 1.
        centre.removeAllObservers(&ownerA);
    });
    centre.addObserver(&ownerB, "other", [&](RefCounted*) { calls.push_back("other"); });
    EXPECT_EQ(centre.post("event_come_to_foreground"), 2);
    EXPECT_EQ(centre.post("event_come_to_foreground"), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
    centre.removeObserver(&ownerB, "other");
    EXPECT_EQ(centre.post("other"), 0);
    // The observers capture locals of this test by reference and must not stay registered after it
    // ends.
    centre.clear();
}

TEST(AudioTest, RecordingBackendKeepsThePlayedPaths) {
    RecordingAudio recording;
    Audio::shared().setBackend(&recording);
    Audio::shared().playEffect("sound/button.mp3");
    Audio::shared().playEffect("sound/win.WAV");
    EXPECT_EQ(recording.takeNew(), (std::vector<std::string>{"sound/button.mp3", "sound/win.WAV"}));
    Audio::shared().playEffect("sound/button.mp3");
    // Taking the new paths empties only the list of new ones; the full record still holds all
    // three.
    EXPECT_EQ(recording.takeNew(), std::vector<std::string>{"sound/button.mp3"});
    EXPECT_EQ(recording.played().size(), 3u);
    // The backend is a local object, so the shared audio has to drop its pointer before the test
    // returns.
    Audio::shared().setBackend(nullptr);
}

TEST(AudioTest, SilentBackendSaysOnceThatSoundIsOff) {
    LogBuffer::shared().setEcho(false);
    LogBuffer::shared().clear();
    SilentAudio silent;
    Audio::shared().setBackend(&silent);
    Audio::shared().playEffect("sound/a.mp3");
    Audio::shared().playEffect("sound/b.mp3");
    // Two effects were played, but the notice may appear only once per backend in use.
    EXPECT_EQ(LogBuffer::shared().lines().size(), 1u);
    Audio::shared().setBackend(nullptr);
}

}  // namespace
}  // namespace engine
