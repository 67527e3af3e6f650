/*
 * Checks the play state and clock of particle systems as frames pass, through starting, pausing,
 * stopping, looping and copying. A helper puts an effect with finished settings into the scene;
 * tests then advance the game with Seconds and read the state. Time moves in whole frames, so the
 * checks stay a little to either side of an effect's end and not on it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public rendertest::RenderTest {
  protected:
    // The object is built detached so that its settings are in place before it enters the scene,
    // where playOnAwake takes effect. The scene owns the object afterwards, and the returned
    // pointer is borrowed.
    ParticleSystem* Effect(float duration, bool loop, bool playOnAwake = true) {
        auto* go = engine::GameObject::CreateDetached("Effect").release();
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.duration = duration;
        ps->main.loop = loop;
        ps->main.playOnAwake = playOnAwake;
        runtime->PlaceInScene(std::unique_ptr<engine::GameObject>(go), runtime->activeScene());
        return ps;
    }
};

TEST_F(ParticleSystemTest, AOneShotEffectStopsAfterItsDurationAndALoopingOneNever) {
    ParticleSystem* once = Effect(1.0f, false);
    ParticleSystem* looping = Effect(1.0f, true);
    EXPECT_TRUE(once->isPlaying());

    Seconds(0.9f);
    EXPECT_FALSE(once->isStopped());
    // 0.9 + 0.2 = 1.1 seconds, just past the duration of 1.
    Seconds(0.2f);
    EXPECT_TRUE(once->isStopped());
    EXPECT_FALSE(once->isPlaying());

    Seconds(5.0f);
    EXPECT_TRUE(looping->isPlaying());
    // About 6.1 seconds have passed, so the clock of a looping effect must wrap at its duration.
    EXPECT_LT(looping->time(), 1.0f);
}

TEST_F(ParticleSystemTest, GameTimeDrivesItSoTimeScaleZeroFreezesIt) {
    ParticleSystem* once = Effect(1.0f, false);
    engine::Time::setTimeScale(0.0f);
    Seconds(3.0f);
    EXPECT_TRUE(once->isPlaying());
    // Exactly zero, with no tolerance: frames ran, but each added no game time.
    EXPECT_EQ(once->time(), 0.0f);

    engine::Time::setTimeScale(1.0f);
    Seconds(1.1f);
    EXPECT_TRUE(once->isStopped());
}

TEST_F(ParticleSystemTest, PlayRestartsAStoppedEffectAndResumesAPausedOne) {
    ParticleSystem* ps = Effect(1.0f, false, false);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    Seconds(0.5f);
    ps->Pause();
    Seconds(2.0f);
    EXPECT_TRUE(ps->isPaused());
    ps->Play();
    // The 2 paused seconds are not counted. The tolerance allows for the frame on which Seconds
    // stopped.
    EXPECT_NEAR(ps->time(), 0.5f, 0.02f);
    // 0.5 + 0.6 = 1.1 seconds of play, so a resumed effect ends after its remaining time and not
    // after a full new duration.
    Seconds(0.6f);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    EXPECT_EQ(ps->time(), 0.0f);
    EXPECT_EQ(ps->playCount(), 3);  // start, resume, restart
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachTheActiveEffectsBelow) {
    ParticleSystem* root = Effect(1.0f, false, false);
    auto* child = engine::GameObject::Create("Sparks");
    child->SetParent(&root->gameObject());
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->main.playOnAwake = false;
    auto* hidden = engine::GameObject::Create("Hidden");
    hidden->SetParent(&root->gameObject());
    auto* off = hidden->AddComponent<ParticleSystem>();
    off->main.playOnAwake = false;
    // Made inactive before Play, which then has to pass over it.
    hidden->SetActive(false);

    root->Play();
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(off->isStopped());  // an inactive effect does not play

    root->Clear();
    EXPECT_EQ(sparks->clearCount(), 1);
    // False limits the call to this one effect; Play and Clear above reached the child by default.
    root->Stop(false);
    EXPECT_TRUE(root->isStopped());
    EXPECT_TRUE(sparks->isPlaying());
}

TEST_F(ParticleSystemTest, APooledEffectPlaysAgainWhenReactivated) {
    ParticleSystem* ps = Effect(1.0f, false);
    Seconds(1.5f);
    ASSERT_TRUE(ps->isStopped());

    ps->gameObject().SetActive(false);
    // playOnAwake applies on each activation and not just the first, which lets a pool reuse an
    // effect by switching its object off and on.
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->time(), 0.0f);

    ps->gameObject().SetActive(false);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, ACopyOfAPlayingEffectStartsOnItsOwn) {
    ParticleSystem* ps = Effect(2.0f, false, false);
    ps->main.startColor = engine::Color::red();
    ps->Play();
    Seconds(1.0f);

    // Settings such as the colour are copied, but the play state is not, even though the source is
    // in the middle of playing.
    ParticleSystem* copy = engine::Instantiate(*ps);
    // Turning the flag on afterwards does not start the copy.
    copy->main.playOnAwake = true;

    EXPECT_EQ(copy->main.startColor, engine::Color::red());
    EXPECT_TRUE(copy->isStopped());
    // 1.0 + 1.2 = 2.2 seconds, past the duration of 2: copying did not disturb the original's
    // clock.
    Seconds(1.2f);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, MainSettingsComeFromTheScene) {
    auto* ps = Load(R"({"components": [{"type": "ParticleSystem", "fields": {"main":
        {"duration": 0.5, "loop": false, "startColor": "#00FF00"}}}]})")
                   ->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->main.duration, 0.5f);
    EXPECT_EQ(ps->main.startColor, engine::Color::green());
    // The document does not mention playOnAwake, so this also shows that it is on by default.
    EXPECT_TRUE(ps->isPlaying());
    // An unknown name inside "main" fails the load, so a misspelt setting is not silently dropped.
    EXPECT_THROW(Load(R"({"components": [{"type": "ParticleSystem", "fields": {"main":
        {"durration": 1}}}]})"),
                 engine::AssetError);
}

}  // namespace
