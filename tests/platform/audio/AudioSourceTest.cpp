/*
 * Plays clips of known length through audio sources, advances the engine by set times and checks
 * what is still sounding. Sources are made silent by the fixture's helper, so sound normally
 * starts with a call to Play or PlayOneShot. The checks look at the source's own state, at the
 * voices audible in the shared AudioOutput, and at the events that output records. Pausing the
 * listener acts across sources and may be requested from another thread, in which case frames must
 * run before it shows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Time.h"
#include "platform/render/AssetTable.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioOutput;
using engine::AudioSource;

class AudioSourceTest : public enginetest::EngineTest {
  protected:
    // The timings in the tests rest on these lengths: Dig lasts one second and Pop half a second.
    std::shared_ptr<AudioClip> dig = std::make_shared<AudioClip>("Dig", 1.0f);
    std::shared_ptr<AudioClip> pop = std::make_shared<AudioClip>("Pop", 0.5f);

    void SetUp() override { engine::RegisterAudioTypes(); }

    AudioSource* Source(const std::string& name, std::shared_ptr<AudioClip> clip = nullptr) {
        auto* source = Make(name)->AddComponent<AudioSource>();
        // Switched off before a clip is set, so the source starts only when a test asks and the
        // recorded events can be counted exactly.
        source->setPlayOnAwake(false);
        source->setClip(std::move(clip));
        return source;
    }
    int Voices() { return static_cast<int>(AudioOutput::Current().Audible().size()); }
};

TEST_F(AudioSourceTest, AClipPlaysUntilItEndsAndALoopingOneGoesOn) {
    AudioSource* once = Source("Once", dig);
    AudioSource* looping = Source("Music", dig);
    looping->setLoop(true);
    once->Play();
    looping->Play();

    // The single play is checked on both sides of Dig's one second, at 0.9 and at 1.1. The loop is
    // checked at 4.1 seconds, where its time must have wrapped to below the clip's length.
    Seconds(0.9f);
    EXPECT_TRUE(once->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(once->isPlaying());
    Seconds(3.0f);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_LT(looping->time(), 1.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClipEachToItsOwnEnd) {
    AudioSource* sfx = Source("SFXManager", dig);
    sfx->Play();
    sfx->PlayOneShot(pop);
    Seconds(0.25f);
    // Started at 0.25, this pop ends at about 0.75 and the first at 0.5. At 0.55 one of them is
    // left, and at 1.05 both they and the main clip are over.
    sfx->PlayOneShot(pop, 0.5f);

    EXPECT_EQ(sfx->oneShotCount(), 2);
    EXPECT_EQ(Voices(), 3);
    Seconds(0.3f);  // the first pop has ended
    EXPECT_EQ(sfx->oneShotCount(), 1);
    Seconds(0.5f);
    EXPECT_EQ(sfx->oneShotCount(), 0);
    EXPECT_FALSE(sfx->isPlaying());  // one-shots never made the source "playing"
}

TEST_F(AudioSourceTest, StopCutsTheClipAndTheOneShotsPauseHoldsThem) {
    AudioSource* sfx = Source("NewSFXManager", dig);
    sfx->PlayOneShot(pop);
    sfx->Play();

    sfx->Pause();
    // Longer than either clip, so both would have run out if the pause did not hold their
    // positions.
    Seconds(2.0f);
    EXPECT_EQ(Voices(), 0);
    EXPECT_FALSE(sfx->isPlaying());
    sfx->UnPause();
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_EQ(sfx->oneShotCount(), 1);

    sfx->Stop();
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_EQ(sfx->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, TheListenersPauseHoldsEverySourceAndClearingItResumes) {
    AudioSource* a = Source("A", dig);
    AudioSource* b = Source("B", dig);
    AudioSource* ui = Source("UI", dig);
    ui->setIgnoreListenerPause(true);
    for (AudioSource* s : {a, b, ui}) {
        s->Play();
    }
    b->PlayOneShot(pop);
    Seconds(0.25f);

    AudioListener::setPause(true);
    Seconds(5.0f);
    // The tolerance leaves room for a frame's worth of drift, since time advances in whole frames.
    EXPECT_NEAR(a->time(), 0.25f, 0.02f);
    EXPECT_EQ(b->oneShotCount(), 1);
    EXPECT_FALSE(ui->isPlaying());  // ran on to its end
    EXPECT_EQ(Voices(), 0);

    AudioListener::setPause(false);
    // The held pop had about 0.25 seconds left and ends within this half second, while a moves on
    // from 0.25 to about 0.75.
    Seconds(0.5f);
    EXPECT_NEAR(a->time(), 0.75f, 0.03f);
    EXPECT_EQ(b->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhateverTheTimeScale) {
    AudioSource* source = Source("Truck", pop);
    source->Play();
    // With the scale at zero, scaled time stands still, so the half-second clip can only end
    // within 0.6 seconds if audio counts real time.
    engine::Time::setTimeScale(0.0f);  // a full-screen ad or the lose dialog
    Seconds(0.6f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheOutputRecordsTimeSourceClipOperationAndVolume) {
    AudioSource* sfx = Source("SFXManager", dig);
    sfx->setVolume(0.8f);
    Seconds(0.5f);
    sfx->PlayOneShot(pop, 0.5f);
    sfx->Play();
    sfx->setMute(true);
    sfx->PlayOneShot(pop);
    AudioListener::setPause(true);

    const auto& events = AudioOutput::Current().events();
    // Two one-shots, one Play and the listener's pause make four; setting the volume and muting
    // add no event of their own.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_NEAR(events[0].time, 0.5, 0.02);
    EXPECT_EQ(events[0].source, "SFXManager");
    EXPECT_EQ(events[0].clip, "Pop");
    EXPECT_EQ(events[0].operation, "PlayOneShot");
    // The source's volume times the one-shot's own: 0.8 * 0.5 = 0.4. The Play that follows has no
    // scale and records 0.8.
    EXPECT_FLOAT_EQ(events[0].volume, 0.4f);
    EXPECT_EQ(events[1].operation, "Play");
    EXPECT_EQ(events[1].clip, "Dig");
    EXPECT_FLOAT_EQ(events[1].volume, 0.8f);
    EXPECT_EQ(events[2].volume, 0.0f);  // muted
    EXPECT_EQ(events[3].source, "AudioListener");
    EXPECT_EQ(events[3].operation, "Pause");
    EXPECT_EQ(AudioOutput::Current().EventsOf("PlayOneShot").size(), 2u);

    AudioOutput::Current().Clear();
    EXPECT_TRUE(AudioOutput::Current().events().empty());
}

TEST_F(AudioSourceTest, VolumeAndPitchStayInTheirRanges) {
    AudioSource* source = Source("Hit", dig);
    const struct { float set, volume; } volumes[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.35f, 0.35f}};
    for (const auto& v : volumes) {
        source->setVolume(v.set);
        EXPECT_EQ(source->volume(), v.volume) << v.set;
    }
    // A pitch of -1 must neither play backwards nor move forwards: after half a second the
    // position is still exactly zero.
    source->setPitch(-1.0f);
    source->Play();
    Seconds(0.5f);
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ADisabledSourcePlaysNothingAndDisablingStopsIt) {
    AudioSource* ball = Source("Ball", pop);
    ball->setEnabled(false);
    ball->Play();
    ball->PlayOneShot(pop);
    // A null clip is accepted here without an error and leaves no event.
    ball->PlayOneShot(nullptr);
    EXPECT_FALSE(ball->isPlaying());
    EXPECT_TRUE(AudioOutput::Current().events().empty());

    AudioSource* music = Source("BGMManager", dig);
    music->setLoop(true);
    music->setPlayOnAwake(true);
    music->Play();
    // Deactivating the game object stops the source even though it loops. Reactivating starts it
    // without a call to Play, because playOnAwake is set.
    music->gameObject().SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    music->gameObject().SetActive(true);  // plays on awake again
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, TheListenerPauseFromAnotherThreadLandsOnTheMainThread) {
    std::thread adCallback([] { AudioListener::setPause(true); });
    // The thread is finished before the check, so a pause still reading false shows that the
    // change is waiting for the main thread and is not just late.
    adCallback.join();
    EXPECT_FALSE(AudioListener::pause());
    Frames(1);
    EXPECT_TRUE(AudioListener::pause());
}

TEST_F(AudioSourceTest, PausesFromAnAdThreadWhileFramesRunEndWithTheLastOne) {
    constexpr int kCalls = 300;
    std::atomic<bool> finished{false};
    std::jthread adCallbacks([&finished] {
        for (int i = 0; i < kCalls; ++i) {
            AudioListener::setPause(i % 2 == 0);
            if (i % 8 == 0) {
                std::this_thread::yield();
            }
        }
        // The loop's last call has i = 299 and sets false, so this is a real change. If requests
        // were applied out of order or the last one lost, the final state could be false.
        AudioListener::setPause(true);
        finished.store(true);
    });
    EXPECT_TRUE(runtime->PumpUntil([&] { return finished.load(); }, 20.0f));
    adCallbacks.join();
    // The flag is raised after the last request, so by now all of them have been made; this frame
    // applies those still waiting.
    Frames(1);
    EXPECT_TRUE(AudioListener::pause()) << "the last change wins";
}

TEST_F(AudioSourceTest, ScenesNameClipsByKey) {
    // Has to precede the load, because the key is resolved while the object is being loaded, as
    // the failing case below shows.
    engine::AssetTable::Current().Register<AudioClip>("Dig", dig);
    auto object = engine::SceneLoader::LoadObject(nlohmann::json::parse(R"({"name": "Cutter",
        "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "Dig"},
        "loop": true, "playOnAwake": true, "volume": 0.5}}]})"),
                                                  "cutter.json");
    // Fetched before the object is moved into the scene. The move hands over ownership and leaves
    // the component where it is, so the pointer stays valid.
    AudioSource* source = object->GetComponent<AudioSource>();
    runtime->PlaceInScene(std::move(object), runtime->activeScene());

    EXPECT_EQ(source->clip(), dig);
    // Nothing called Play: being placed in the active scene is what triggers playOnAwake.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->volume(), 0.5f);
    // Here the clip is named by a bare string instead of an asset object, and the unregistered key
    // fails the load rather than leaving the source without a clip.
    EXPECT_THROW(engine::SceneLoader::LoadObject(
                     nlohmann::json::parse(R"({"components": [{"type": "AudioSource",
                         "fields": {"clip": "Missing"}}]})"),
                     "bad.json"),
                 engine::AssetError);
}

}  // namespace
