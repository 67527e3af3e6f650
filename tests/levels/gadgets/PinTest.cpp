// Pins: a fixed clip when the range is one clip, else a click from the range on about half of
// the touches; touches by anything but a ball are silent.
#include "levels/gadgets/Pin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SFXManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// Feeds a pin hand-made collisions and reads back from the audio output which clips it played.
// Touches calls OnCollisionEnter2D directly, so no physics step or frame is involved and n touches
// are exactly n calls. The tests differ in the clip range set on the pin and in what touches it.
class PinTest : public LevelRoadTest {
  protected:
    void SetUp() override {
        MakeSoundPlayer(30);
        GameObject* object = Make("Pin");
        pinCollider = object->AddComponent<engine::CircleCollider2D>();
        pin = object->AddComponent<Pin>();
    }

    // The clips played by `n` touches of `toucher`.
    std::vector<int> Touches(GameObject* toucher, int n) {
        // Drops the events of earlier sounds, so the result holds this batch alone.
        engine::AudioOutput::Current().Clear();
        // The pin's collider comes first and the toucher's second; the toucher must have a
        // CircleCollider2D, as it is dereferenced here.
        const engine::Collision2D touch(
            *pinCollider, *toucher->GetComponent<engine::CircleCollider2D>(), {}, {0.0f, -1.0f});
        for (int i = 0; i < n; ++i) {
            pin->OnCollisionEnter2D(touch);
        }
        std::vector<int> clips;
        for (const auto& e : engine::AudioOutput::Current().EventsOf("PlayOneShot")) {
            // Skips the one-character prefix of the clip name, so a name ending in 21 after it
            // gives 21.
            clips.push_back(std::stoi(e.clip.substr(1)));
        }
        return clips;
    }

    Pin* pin = nullptr;
    engine::CircleCollider2D* pinCollider = nullptr;
};

TEST_F(PinTest, AOneClipRangeAlwaysClicksThatClip) {
    pin->clipIndex1 = pin->clipIndex2 = 9;
    EXPECT_EQ(Touches(MakeBall({5.0f, 5.0f}, true), 10), std::vector<int>(10, 9));
}

TEST_F(PinTest, TheDefaultRangeClicksOnAboutHalfOfTheTouchesFrom21To23) {
    const std::vector<int> clips = Touches(MakeBall({5.0f, 5.0f}, true), 400);
    // Half of 400 is 200 with a standard deviation of 10, so these limits lie six deviations out
    // and chance will hardly ever cross them.
    EXPECT_GT(clips.size(), 140u);
    EXPECT_LT(clips.size(), 260u);
    for (const int clip : clips) {
        EXPECT_GE(clip, 21);
        EXPECT_LE(clip, 23);
    }
}

TEST_F(PinTest, ATouchByAnythingButABallIsSilent) {
    GameObject* rock = Make("Rock");
    rock->AddComponent<engine::CircleCollider2D>();
    // A one-clip range clicks on every ball touch, so ten silent touches here cannot be luck.
    pin->clipIndex1 = pin->clipIndex2 = 9;
    EXPECT_TRUE(Touches(rock, 10).empty());
}

}  // namespace
}  // namespace leveltest
