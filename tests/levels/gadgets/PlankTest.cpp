// Planks: the first still second, the wear count (breaking on the 16th ball hit by default,
// creaking on every second one) and that hits on a breaking plank change nothing.
#include "levels/gadgets/Plank.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SFXManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Handle.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// SetUp hangs a plank at height 10 and makes a ball far to its side, so the plank is hit only when
// Hit calls OnCollisionEnter2D. Hit returns the clips that this one call played. The tests combine
// those clips with collisionNum, the plank's scale and a handle that turns false once the plank is
// gone.
class PlankTest : public LevelRoadTest {
  protected:
    void SetUp() override {
        MakeSoundPlayer(30);
        GameObject* object = Make("Plank");
        object->SetActive(false);
        object->transform().setPosition({0.0f, 10.0f, 0.0f});
        // Without gravity the plank stays where it is even after its body starts to be simulated.
        object->AddComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        plankCollider = object->AddComponent<engine::BoxCollider2D>();
        plankCollider->setSize({2.0f, 0.2f});
        plank = object->AddComponent<Plank>();
        object->SetActive(true);
        // Lets the plank start before the first hit or check.
        Frames(1);
        ball = MakeBall({20.0f, 20.0f}, true);
    }

    // One ball hit as the physics reports it; the creak clips it played.
    std::vector<int> Hit() {
        // Forgets the creaks of earlier hits, so each call reports its own.
        engine::AudioOutput::Current().Clear();
        const engine::Collision2D hit(
            *plankCollider, *ball->GetComponent<engine::CircleCollider2D>(), {}, {0.0f, -1.0f});
        plank->OnCollisionEnter2D(hit);
        std::vector<int> clips;
        for (const auto& e : engine::AudioOutput::Current().EventsOf("PlayOneShot")) {
            clips.push_back(std::stoi(e.clip.substr(1)));
        }
        return clips;
    }

    Plank* plank = nullptr;
    engine::BoxCollider2D* plankCollider = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(PlankTest, ItHangsStillForItsFirstSecond) {
    auto* body = plank->GetComponent<engine::Rigidbody2D>();
    // One frame has run in SetUp, and by then the plank has already taken its body out of the
    // simulation.
    EXPECT_FALSE(body->simulated());
    Seconds(1.05f);
    EXPECT_TRUE(body->simulated());
}

TEST_F(PlankTest, ItBreaksOnThe16thHitAndCreaksOnEverySecondOne) {
    EXPECT_EQ(plank->collisionNum, 15);
    // The plank is destroyed before the test ends, so its life is followed through a handle and
    // not through the raw pointer.
    const engine::Handle<GameObject> self = &plank->gameObject();
    for (int hit = 1; hit <= 15; ++hit) {
        const std::vector<int> clips = Hit();
        // Hits 1, 3, 5 and so on up to 15 creak, which makes eight creaks and seven silent hits.
        if (hit % 2 == 1) {
            ASSERT_EQ(clips.size(), 1u) << "hit " << hit;
            EXPECT_GE(clips[0], 15);
            EXPECT_LE(clips[0], 17);
        } else {
            EXPECT_TRUE(clips.empty()) << "hit " << hit;
        }
    }
    // A break takes under a second to remove the plank, so one begun by the 15th hit would show by
    // now.
    Seconds(1.0f);
    ASSERT_TRUE(self) << "15 hits are borne";
    // The 16th hit, which starts the break.
    Hit();
    Seconds(0.4f);
    ASSERT_TRUE(self) << "shrinking";
    EXPECT_LT(self->transform().localScale().x, 0.6f);
    EXPECT_TRUE(Hit().empty()) << "a breaking plank neither creaks nor counts";
    // The count began at 15 and 16 hits were counted, giving 31; the 17th, made while it shrinks,
    // would have made it 32.
    EXPECT_EQ(plank->collisionNum, 31);
    // Now 0.9 s after the breaking hit, the shrink is over and the plank removed.
    Seconds(0.5f);
    EXPECT_FALSE(self);
}

}  // namespace
}  // namespace leveltest
