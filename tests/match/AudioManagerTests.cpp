/*
 * Checks which clip AudioManager plays on which occasion, at what volume and pitch, and how it
 * keeps to a single instance. The fixture installs a recording audio device, so a played sound can
 * be read back as clip path, volume and pitch. EnsureInstance makes the manager or returns the
 * living one, and the clips are looked up when it is made. Pitch variation is drawn from the
 * world's random generator, which the tests seed to get repeatable numbers.
 */
#include "match/AudioManager.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

using game::AudioManager;

namespace {

// Members are built in this order: the recording device is in place before the world exists, and
// the world before the driver that refers to it.
struct AudioManagerTest : ::testing::Test {
    engine::RecordingAudioDevice* rec = engine::RecordingAudioDevice::InstallNew();
    engine::World world;
    engine::HeadlessDriver driver{world};

    // Both the device and the resources are shared beyond one test. The clips that a test removed
    // come back here, and the body runs while the world is still alive, since members are
    // destroyed after it.
    ~AudioManagerTest() override {
        engine::AudioDevice::Install(nullptr);
        engine::Resources::RestoreAll();
    }
};

} // namespace

TEST_F(AudioManagerTest, LoadsTheFourClipsByPathAndPlaysEachOnItsOwnOccasion) {
    AudioManager& audio = AudioManager::EnsureInstance(world);
    EXPECT_EQ(audio.Owner().Name(), "AudioManager");
    EXPECT_TRUE(audio.Owner().SurvivesSceneLoad());
    ASSERT_NE(audio.SfxSource(), nullptr) << "a source is added when there is none";
    audio.PlayPlaceStoneSound(1, 0);
    audio.PlayCaptureSound(1, 0);
    audio.PlaySkipSound(1, 0);
    // The arguments are the volume and the pitch variance. The click alone uses a volume other
    // than 1, so the check of record 3 shows that the value is passed on.
    audio.PlayClickSound(0.8f, 0);
    audio.PlayRefusedSound(1, 0);
    ASSERT_EQ(rec->Played().size(), 5u);
    const char* paths[] = {"Sounds/Place", "Sounds/Capture", "Sounds/Skip", "Sounds/Click", "Sounds/Refused"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(rec->Played()[i].clip, paths[i]);
    EXPECT_FLOAT_EQ(rec->Played()[3].volume, 0.8f);
}

TEST_F(AudioManagerTest, PitchSpreadStaysWithinTheVarianceAndIsExactlyOneWithout) {
    AudioManager& audio = AudioManager::EnsureInstance(world);
    world.Random().Seed(7);
    float low = 2, high = 0;
    // With a variance of 0.05 the pitch lies between 0.95 and 1.05. The checks below need at least
    // one draw in the lowest tenth of that range and one in the highest, which 400 draws from a
    // fixed seed supply.
    for (int i = 0; i < 400; ++i) {
        audio.PlayPlaceStoneSound(1, 0.05f);
        low = std::min(low, rec->Played().back().pitch);
        high = std::max(high, rec->Played().back().pitch);
    }
    EXPECT_GE(low, 0.95f);
    EXPECT_LE(high, 1.05f);
    EXPECT_LT(low, 0.96f) << "the spread reaches down";
    EXPECT_GT(high, 1.04f) << "and up";
    audio.PlaySkipSound(1, 0);
    EXPECT_EQ(rec->Played().back().pitch, 1.0f) << "no variance: exactly 1";
    EXPECT_EQ(audio.SfxSource()->Pitch(), 1.0f) << "and the source keeps it";

    // Seeds twice with the same number: first to work out the expected pitch by hand as 1 plus a
    // draw times 0.1, then to let the manager draw. The results agree only if its first draw comes
    // from this generator and uses the same formula.
    world.Random().Seed(7);
    const float first = 1.0f + world.Random().Range(-1.0f, 1.0f) * 0.1f;
    world.Random().Seed(7);
    audio.PlayCaptureSound(1, 0.1f);
    EXPECT_EQ(rec->Played().back().pitch, first) << "drawn from the engine's generator";
}

TEST_F(AudioManagerTest, ASecondInstanceDestroysItsOwnObjectAndTheFirstStays) {
    AudioManager& first = AudioManager::EnsureInstance(world);
    EXPECT_EQ(&AudioManager::EnsureInstance(world), &first) << "no second one while one lives";
    // Held as a Ref so that its disappearance can be seen; a plain reference would be left
    // dangling after the frame.
    engine::Ref<engine::SceneObject> other = world.CreateObject("Placed In Scene");
    other->AddComponent<AudioManager>();
    // The first instance keeps its place at once, before the frame in which the second one's
    // object goes away.
    EXPECT_EQ(AudioManager::Instance(), &first);
    driver.Step();
    EXPECT_FALSE(other) << "its object is gone by the end of the frame";
    EXPECT_EQ(AudioManager::Instance(), &first);
    world.DestroyImmediate(first.Owner());
    EXPECT_EQ(AudioManager::Instance(), nullptr) << "destroying the instance clears it";
}

TEST_F(AudioManagerTest, MissingClipsAreWarnedOnceEachInOrderThenPlayNothing) {
    // The clips must be gone before the manager is made, because that is when missing ones are
    // looked up and warned about.
    for (const char* p : {"Sounds/Place", "Sounds/Capture", "Sounds/Skip", "Sounds/Click", "Sounds/Refused"})
        engine::Resources::Remove(p);
    engine::LogCapture log;
    AudioManager& audio = AudioManager::EnsureInstance(world);
    const auto warnings = log.Of(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 4u) << "the refused sound is optional";
    EXPECT_EQ(warnings[0].message, "AudioManager: Place sound not found at 'Sounds/Place'");
    EXPECT_EQ(warnings[1].message, "AudioManager: Capture sound not found at 'Sounds/Capture'");
    EXPECT_EQ(warnings[2].message, "AudioManager: Skip sound not found at 'Sounds/Skip'");
    EXPECT_EQ(warnings[3].message, "AudioManager: Click sound not found at 'Sounds/Click'");
    audio.PlayPlaceStoneSound(1, 0.05f);
    audio.PlayClickSound(0.8f, 0);
    EXPECT_TRUE(rec->Played().empty());
    // Counts records of all levels: the four warnings from the start are still the only ones, so
    // the two plays above added nothing.
    EXPECT_EQ(log.Records().size(), 4u) << "playing a missing clip says nothing";
}
