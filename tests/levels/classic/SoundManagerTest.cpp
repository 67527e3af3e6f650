// The older core's sound: off until the player switches it on, the switch kept across
// restarts, one manager for all scenes, and the effects it plays.
#include "levels/classic/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "levels/classic/AudioSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SceneSystem.h"
#include "tests/levels/classic/ClassicTest.h"

namespace classictest {
namespace {

using engine::GameObject;

// Builds the manager and its switch by code. Restart replaces the engine but keeps the store, so
// only what was saved can carry over.
class SoundManagerTest : public ClassicTest {
  protected:
    SoundManager* MakeSound() {
        GameObject* go = Make("SoundManager");
        go->SetActive(false);
        // The two sources sit on named children, and the name "Sfx" is what the audio output later
        // reports as the source of an effect.
        GameObject* sfx = Make("Sfx");
        sfx->SetParent(go);
        GameObject* music = Make("Music");
        music->SetParent(go);
        auto* sound = go->AddComponent<SoundManager>();
        sound->sfxSource = sfx->AddComponent<engine::AudioSource>();
        sound->musicSource = music->AddComponent<engine::AudioSource>();
        sound->winSound = std::make_shared<engine::AudioClip>("Win", 1.0f);
        sound->ballSound = std::make_shared<engine::AudioClip>("BallIn", 0.2f);
        sound->hitSound = std::make_shared<engine::AudioClip>("Hit", 0.2f);
        // Waking comes last, when both sources and the clips are in place, so the saved state can
        // be applied to them.
        go->SetActive(true);
        return sound;
    }
    AudioSettings* MakeSwitch() {
        GameObject* go = Make("SoundButton");
        // The switch shows one of its two marks as it wakes, so both must be assigned first.
        go->SetActive(false);
        auto* settings = go->AddComponent<AudioSettings>();
        settings->on = Make("On");
        settings->off = Make("Off");
        go->SetActive(true);
        return settings;
    }
    // A new engine on the same store: the game closed and opened again.
    void Restart() {
        // The old engine must be gone before the next is built. Every object pointer taken before
        // this call is invalid afterwards.
        runtime.reset();
        engine::RuntimeOptions options;
        options.preferences = store;
        runtime = std::make_unique<engine::Runtime>(options);
    }

    // Held by the fixture and shared with each engine, so the saved values outlive any single one
    // of them.
    std::shared_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
};

TEST_F(SoundManagerTest, TheSoundIsOffOnAFreshInstallAndKeepsItsLastStateAcrossRestarts) {
    // The engine the fixture starts with does not use `store`, so it is replaced before anything
    // is saved.
    Restart();
    SoundManager* sound = MakeSound();
    AudioSettings* button = MakeSwitch();
    EXPECT_FALSE(sound->IsOn());
    EXPECT_FALSE(sound->sfxSource->enabled());
    EXPECT_FALSE(sound->musicSource->enabled());
    EXPECT_FALSE(button->on->activeSelf());
    EXPECT_TRUE(button->off->activeSelf());

    // One press flips the saved state, both sources and the two marks together.
    button->ChangeSettings();
    EXPECT_TRUE(sound->IsOn());
    EXPECT_TRUE(sound->sfxSource->enabled());
    EXPECT_TRUE(sound->musicSource->enabled());
    EXPECT_TRUE(button->on->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Sound"), 1);

    Restart();
    // The old manager and switch died with their engine, so new ones are made and must read the
    // stored 1.
    EXPECT_TRUE(MakeSound()->IsOn());
    EXPECT_TRUE(MakeSwitch()->on->activeSelf());
    // Switching off after having been on shows that the off state is saved as well, and is not
    // just the default.
    SoundManager::Instance()->SetIsOn(false);
    Restart();
    EXPECT_FALSE(MakeSound()->IsOn());
}

TEST_F(SoundManagerTest, OneManagerServesEveryScene) {
    SoundManager* first = MakeSound();
    // The first manager keeps its place, and the second is marked for destruction while it wakes.
    SoundManager* later = MakeSound();
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_TRUE(later->gameObject().isDestroyRequested());
    EXPECT_EQ(first->gameObject().scene(), &runtime->scenes().persistent());
}

TEST_F(SoundManagerTest, TheEffectsPlayOnceOnTheEffectsSourceAndAHitIsAsLoudAsItsPower) {
    SoundManager* sound = MakeSound();
    // The sound starts switched off, and without this no effect would reach the output.
    sound->SetIsOn(true);
    sound->Win();
    sound->Ball();
    // The volume is the power divided by 100 and held at 1: 40 gives 0.4, while 250 would give 2.5
    // and is cut to 1.
    sound->Hit(40.0f);
    sound->Hit(250.0f);
    const auto shots = engine::AudioOutput::Current().EventsOf("PlayOneShot");
    // Stops the test on any other number, because the loop below uses the same index for the four
    // expected entries.
    ASSERT_EQ(shots.size(), 4u);
    const struct {
        const char* clip;
        float volume;
    } expected[] = {{"Win", 1.0f}, {"BallIn", 1.0f}, {"Hit", 0.4f}, {"Hit", 1.0f}};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].source, "Sfx");
        EXPECT_EQ(shots[i].clip, expected[i].clip);
        EXPECT_FLOAT_EQ(shots[i].volume, expected[i].volume);
    }

    sound->SetIsOn(false);
    sound->Win();
    // The count is still 4, so the win played after switching off added no event.
    EXPECT_EQ(engine::AudioOutput::Current().EventsOf("PlayOneShot").size(), 4u);
    EXPECT_FALSE(log.contains(engine::LogLevel::Warning, "AudioSource"))
        << "a switched-off sound stays quiet without complaints";
}

}  // namespace
}  // namespace classictest
