// Keys: the first ball picks the key up for the level; the key flies to the camera's key spot.
#include "levels/gadgets/MyKey.h"

#include <gtest/gtest.h>

#include <memory>

#include "levels/LevelBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// Builds a key with a round trigger under a level root, lets things fall on it, and follows the
// pickup through the key's isFirstEnter flag and the level's gotKeyInThisLevel. The level root has
// to exist before MakeKey, which parents the key to it. Falls run through the simulated physics,
// so the pickup comes from a real contact. A key scale of 0 marks the end of its flight.
class MyKeyTest : public LevelRoadTest {
  protected:
    // A key at the origin inside `level`, with its jingle on a child.
    MyKey* MakeKey(GameObject* level) {
        GameObject* key = Make("Key");
        // The key stays off while it is put together, so it goes live only with its trigger and
        // jingle in place.
        key->SetActive(false);
        key->SetParent(level, false);
        auto* reach = key->AddComponent<engine::CircleCollider2D>();
        reach->setRadius(0.5f);
        reach->setIsTrigger(true);
        GameObject* jingle = Make("Jingle");
        jingle->SetParent(key, false);
        auto* source = jingle->AddComponent<engine::AudioSource>();
        source->setClip(std::make_shared<engine::AudioClip>("Jingle", 1.0f));
        // Without this the jingle might start by itself, and isPlaying() would not prove that the
        // pickup started it.
        source->setPlayOnAwake(false);
        MyKey* k = key->AddComponent<MyKey>();
        key->SetActive(true);
        return k;
    }
};

TEST_F(MyKeyTest, TheFirstBallPicksTheKeyUpForTheLevelAndItFliesToTheCameraKeySpot) {
    GameObject* camera = MakeCamera({0.0f, 0.0f, -15.0f});
    // Takes the camera's first child place, so the key spot is the second child. It stays at the
    // camera's x and y of 0, so a key sent here would miss the expected (3, 4).
    Make("Spot0")->SetParent(camera, false);
    GameObject* spot = Make("KeySpot");
    spot->SetParent(camera, false);
    spot->transform().setPosition({3.0f, 4.0f, -10.0f});
    GameObject* level = MakeLevelRoot(false);
    MyKey* key = MakeKey(level);
    Frames(1);
    ASSERT_TRUE(key->isFirstEnter);
    ASSERT_FALSE(level->GetComponent<LevelBehaviour>()->gotKeyInThisLevel);

    // The centre starts 0.3 outside the trigger's radius of 0.5, so the ball has to fall into it.
    MakeBall({0.0f, 0.8f}, true);
    Seconds(0.3f);
    EXPECT_TRUE(level->GetComponent<LevelBehaviour>()->gotKeyInThisLevel);
    EXPECT_FALSE(key->isFirstEnter);
    EXPECT_TRUE(key->GetComponentInChildren<engine::AudioSource>()->isPlaying());
    Seconds(0.7f);
    const engine::Vector3 at = key->transform().position();
    EXPECT_NEAR(at.x, 3.0f, 1e-3f);
    EXPECT_NEAR(at.y, 4.0f, 1e-3f);
    EXPECT_NEAR(key->transform().localScale().x, 0.0f, 1e-4f);
}

TEST_F(MyKeyTest, SomethingThatIsNotABallLeavesTheKeyAndAKeyWithoutCameraStillCounts) {
    GameObject* level = MakeLevelRoot(false);
    MyKey* key = MakeKey(level);
    GameObject* rock = Make("Rock");
    rock->transform().setPosition({0.0f, 0.8f, 0.0f});
    rock->AddComponent<engine::Rigidbody2D>();
    // The rock's lower edge starts at 0.8 − 0.2 = 0.6, just above the reach at 0.5, so it enters
    // as a falling ball would.
    rock->AddComponent<engine::CircleCollider2D>()->setRadius(0.2f);
    Seconds(0.5f);
    EXPECT_TRUE(key->isFirstEnter) << "a rock is no ball";
    EXPECT_FALSE(level->GetComponent<LevelBehaviour>()->gotKeyInThisLevel);

    // The rock must not have used up the first entry, or this ball would come too late.
    MakeBall({0.0f, 0.8f}, true);
    Seconds(1.0f);
    EXPECT_TRUE(level->GetComponent<LevelBehaviour>()->gotKeyInThisLevel);
    EXPECT_NEAR(key->transform().localScale().x, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace leveltest
