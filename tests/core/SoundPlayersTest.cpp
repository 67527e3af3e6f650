/*
 * Checks the effect and music players, which play listed clips through the AudioSource on their
 * own object, and the switches that mute them. A switch sets a static flag, stores the value in
 * PlayerPrefs and writes 0 or 1 to the volume of the players; a holder created by a later scene
 * load reads the stored value and applies it again. The first player of a class registers itself
 * and persists across loads, so the player the game uses and the copy a new holder points to can
 * differ. Several tests turn on that difference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/BGMManager.h"
#include "core/NewAudioManager.h"
#include "core/NewSFXManager.h"
#include "core/SFXManager.h"
#include "core/SoundSwitch.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioOutput;
using engine::AudioSource;
using engine::GameObject;
using engine::Handle;

std::vector<std::shared_ptr<AudioClip>> Clips(std::initializer_list<const char*> names) {
    std::vector<std::shared_ptr<AudioClip>> out;
    for (const char* name : names) {
        out.push_back(std::make_shared<AudioClip>(name, 1.0f));
    }
    return out;
}

// The level scene as the game has it: an effect player with its source and a switch holder
// that holds it; the park scene has neither.
class SoundPlayersTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        // The flags are static and outlive a test. Starting from false proves that a later true
        // was written by the holder.
        AudioManager::_soundOn = false;
        AudioManager::_musicOn = false;
        runtime->scenes().RegisterScene("Level", [] {
            std::vector<std::unique_ptr<GameObject>> roots;
            auto sfx = GameObject::CreateDetached("SFX");
            sfx->AddComponent<AudioSource>();
            auto* player = sfx->AddComponent<SFXManager>();
            // The object is still detached, so the clips and the holder's link below are in place
            // before anything wakes.
            player->clip_list = Clips({"tap", "truck"});
            auto holder = GameObject::CreateDetached("Audio");
            holder->AddComponent<AudioManager>()->sfxManager = player;
            roots.push_back(std::move(sfx));
            roots.push_back(std::move(holder));
            return roots;
        });
        runtime->scenes().RegisterScene("Park", [] {
            std::vector<std::unique_ptr<GameObject>> roots;
            roots.push_back(GameObject::CreateDetached("ParkRoot"));
            return roots;
        });
    }

    void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(1);
    }
    // Gives the source of the player this holder points to, which after a reload is not the
    // registered one.
    static AudioSource& SourceOf(const AudioManager& holder) {
        return *holder.sfxManager->audiosource;
    }
    // The volume of every one-shot played since the last clear.
    static std::vector<float> OneShotVolumes() {
        std::vector<float> out;
        for (const auto& e : AudioOutput::Current().EventsOf("PlayOneShot")) {
            out.push_back(e.volume);
        }
        return out;
    }
};

TEST_F(SoundPlayersTest, TheFirstPlayerIsRegisteredAndEveryCopySurvivesLoads) {
    runtime->scenes().OpenNow("Level");
    // Handles are used because they turn false when the player is destroyed, which is what the
    // loads below could cause.
    Handle<SFXManager> first = SFXManager::Instance();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->audiosource);
    // Being moved to the persistent scene is what lets the player outlive a load.
    EXPECT_EQ(first->gameObject().scene(), &runtime->persistentScene());

    Load("Park");
    ASSERT_TRUE(first) << "survives the load";
    Load("Level");
    // The new holder was linked to the player built in the same load, which makes it the way to
    // reach the unregistered copy.
    Handle<SFXManager> copy = AudioManager::Instance()->sfxManager;
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, first);
    EXPECT_EQ(SFXManager::Instance(), first.get()) << "a later copy is not registered";

    Load("Park");
    ASSERT_TRUE(first);
    ASSERT_TRUE(copy) << "the unregistered copy survives too";
    EXPECT_TRUE(copy->audiosource) << "and keeps its source";
    EXPECT_EQ(SFXManager::Instance(), first.get());
}

TEST_F(SoundPlayersTest, APlayerMadeByCodeRegistersAndIsReplacedOnlyOnceGone) {
    GameObject* made = Make("made");
    // The source has to come first: the player looks for it when it is added and does not find one
    // attached later.
    made->AddComponent<AudioSource>();
    Handle<NewSFXManager> first = made->AddComponent<NewSFXManager>();
    EXPECT_EQ(NewSFXManager::Instance(), first.get());
    EXPECT_FALSE(first->audiosource->playOnAwake());
    EXPECT_FALSE(first->audiosource->loop());

    GameObject* second = Make("second");
    second->AddComponent<NewSFXManager>();
    EXPECT_EQ(NewSFXManager::Instance(), first.get());
    EXPECT_FALSE(second->GetComponent<NewSFXManager>()->audiosource) << "no source on its object";

    engine::DestroyImmediate(*made);
    // A player registers while waking. The second one did so when the place was taken and does not
    // try again, so the slot stays empty until a third is added.
    EXPECT_EQ(NewSFXManager::Instance(), nullptr) << "the survivor does not take over";
    Handle<NewSFXManager> third = Make("third")->AddComponent<NewSFXManager>();
    EXPECT_EQ(NewSFXManager::Instance(), third.get());
}

// One row of the table; an empty played list means that the index must produce no sound.
struct ClipCase {
    const char* name;
    int index;
    std::vector<std::string> played;
};

class PlayClipTable : public SoundPlayersTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(PlayClipTable, PlaysTheListedClipAndNothingOutsideTheList) {
    GameObject* go = Make("SFX");
    go->AddComponent<AudioSource>();
    auto* player = go->AddComponent<SFXManager>();
    player->clip_list = Clips({"zero", "one", "two"});
    engine::LogCapture log;
    player->PlayClip(GetParam().index);
    std::vector<std::string> played;
    for (const auto& e : AudioOutput::Current().EventsOf("PlayOneShot")) {
        played.push_back(e.clip);
    }
    EXPECT_EQ(played, GetParam().played);
    // An index outside the list is ignored silently, not reported as an error.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

// The list has three clips, so 0 and 2 are its ends, 3 is the first index past it and -1 tests the
// lower bound. The names become test names, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlayClipTable,
                         ::testing::Values(ClipCase{"first", 0, {"zero"}},
                                           ClipCase{"last", 2, {"two"}}, ClipCase{"length", 3, {}},
                                           ClipCase{"far_past", 40, {}},
                                           ClipCase{"negative", -1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundPlayersTest, OneShotsOverlapAndStopMusicCutsThemAll) {
    GameObject* go = Make("ParkSFX");
    auto* source = go->AddComponent<AudioSource>();
    auto* player = go->AddComponent<NewSFXManager>();
    player->clip_list = Clips({"a", "coin"});
    player->PlayClip(1);
    player->PlayClip(1);
    // A one-shot does not replace the one before it, so playing the same clip twice leaves two
    // running.
    EXPECT_EQ(source->oneShotCount(), 2);
    player->StopMusic();
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(SoundPlayersTest, TheMusicPlayerLoopsItsFirstClipFromCreation) {
    engine::LogCapture log;
    // Built detached because the music starts when the player wakes; on an object already in the
    // scene the clip list would still be empty at that moment.
    auto detached = GameObject::CreateDetached("BGM");
    // Turned off here, so that finding it on below proves the player set it.
    detached->AddComponent<AudioSource>()->setPlayOnAwake(false);
    detached->AddComponent<BGMManager>()->bgm_clip_list = Clips({"theme", "park"});
    // Moving the owning pointer does not move the object, so this reference stays valid after it
    // is placed.
    GameObject& go = *detached;
    runtime->PlaceInScene(std::move(detached), runtime->activeScene());
    auto* music = go.GetComponent<BGMManager>();
    AudioSource* source = music->audiosource.get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->playOnAwake());
    EXPECT_EQ(source->clip()->name(), "theme");
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "AudioManager:PlayBgmtheme"));

    // The list holds two clips, so 2 is the first index past the end.
    music->PlayBgm(2);
    EXPECT_EQ(source->clip()->name(), "theme") << "past the end: nothing changes";
    music->PlayBgm(1);
    EXPECT_EQ(source->clip()->name(), "park");
}

TEST_F(SoundPlayersTest, AStoredSwitchIsAppliedOnCreationAndEverySwitchIsStored) {
    // Stored before the scene opens, because the holder reads the value when it is created.
    engine::PlayerPrefs::SetInt("SoundEnable", 0);
    runtime->scenes().OpenNow("Level");
    AudioManager* holder = AudioManager::Instance();
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(AudioManager::_soundOn);
    EXPECT_FALSE(AudioManager::SoundOn());
    // Nothing is stored for music, and a missing value counts as on.
    EXPECT_TRUE(AudioManager::_musicOn);
    EXPECT_EQ(SourceOf(*holder).volume(), 0.0f);
    // The fallback of -1 tells a missing key apart from a stored 0 or 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicEnable", -1), 1) << "the value read is written";

    AudioManager::SoundSwitch(true);
    EXPECT_TRUE(AudioManager::_soundOn);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundEnable", -1), 1);
    EXPECT_EQ(SourceOf(*holder).volume(), 1.0f);
    AudioManager::SoundSwitch(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundEnable", -1), 0);
    EXPECT_EQ(SourceOf(*holder).volume(), 0.0f);
}

TEST_F(SoundPlayersTest, SoundOffStaysOffAfterReturningToTheLevelScene) {
    runtime->scenes().OpenNow("Level");
    Load("Park");
    Load("Level");
    SFXManager* registered = SFXManager::Instance();
    // Confirms the setup: the holder points to the second copy while the game plays through the
    // first.
    ASSERT_NE(AudioManager::Instance()->sfxManager.get(), registered) << "it holds the new copy";

    AudioManager::SoundSwitch(false);
    AudioOutput::Current().Clear();
    registered->PlayClip(1);
    // The clip is still played, but at volume 0: switching off mutes the player and does not skip
    // the call.
    EXPECT_EQ(OneShotVolumes(), std::vector<float>{0.0f}) << "the player the game uses is silent";

    // Stores "on" directly and silences the source by hand, so that a volume of 1 can come only
    // from the holder created by the reload.
    engine::PlayerPrefs::SetInt("SoundEnable", 1);
    registered->audiosource->setVolume(0.0f);
    Load("Park");
    Load("Level");
    AudioOutput::Current().Clear();
    SFXManager::Instance()->PlayClip(0);
    EXPECT_EQ(OneShotVolumes(), std::vector<float>{1.0f}) << "a new holder applies it too";
}

TEST_F(SoundPlayersTest, TheParkHolderMutesOnlyTheParkPlayers) {
    GameObject* level = Make("LevelSFX");
    level->AddComponent<AudioSource>();
    level->AddComponent<SFXManager>();
    GameObject* park = Make("ParkSFX");
    park->AddComponent<AudioSource>();
    park->AddComponent<NewSFXManager>();
    // No holder exists in this test; the static call reaches the park player through its
    // registration.
    NewAudioManager::SoundSwitch(false);
    EXPECT_EQ(park->GetComponent<AudioSource>()->volume(), 0.0f) << "the registered park player";
    EXPECT_EQ(level->GetComponent<AudioSource>()->volume(), 1.0f);
    EXPECT_FALSE(NewAudioManager::_soundOn);
}

TEST_F(SoundPlayersTest, ASoundSwitchFollowsTheStoredValueOnlyWhenEnabled) {
    GameObject* music = Make("Music");
    auto* source = music->AddComponent<AudioSource>();
    auto* sw = music->AddComponent<SoundSwitch>();
    EXPECT_EQ(source->volume(), 1.0f) << "nothing stored: on";
    engine::PlayerPrefs::SetInt("SoundEnable", 0);
    EXPECT_EQ(source->volume(), 1.0f) << "no reaction while enabled";
    // The stored value is read when the component becomes enabled, so a change shows after
    // switching it off and on.
    sw->setEnabled(false);
    sw->setEnabled(true);
    EXPECT_EQ(source->volume(), 0.0f);
    // Writes 1 to the stored value and sets the volume of the effect players, which this music
    // source is not.
    AudioManager::SoundSwitch(true);
    EXPECT_EQ(source->volume(), 0.0f) << "the holder leaves other sources alone";
    // Toggling the whole object enables the component again just as toggling the component does.
    music->SetActive(false);
    music->SetActive(true);
    EXPECT_EQ(source->volume(), 1.0f);
}

}  // namespace
