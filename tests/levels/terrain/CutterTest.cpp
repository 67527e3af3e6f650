// The player's finger cutter: when it cuts, where, and its digging sound.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/AudioManager.h"
#include "levels/terrain/MeshGenerator.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/World.h"
#include "tests/levels/terrain/TerrainFixture.h"

using engine::Vector2;
using engine::Vector3;
using terraintest::RegionSetup;
using terraintest::TerrainTest;

namespace {

// A 17 x 9 region of spacing 0.5 at the origin (x from -4 to 4, y from -2 to 2), under the
// level camera, with the player's cutter on an input area covering the lower 3/4 of the
// screen (world y below about 4.3).
class CutterTest : public TerrainTest {
  protected:
    RegionGenerator* region = nullptr;
    Cutter* cutter = nullptr;

    void SetUp() override {
        LevelCamera();
        region = Region({.width = 17, .height = 9, .scale = 0.5f});
        cutter = PlayerCutter(InputArea());
        Registry();
        Frames(1);
    }

    void TearDown() override {
        AudioManager::_soundOn = false;
        TerrainTest::TearDown();
    }

    // The value of the node nearest to a world point of the region.
    float At(Vector2 world) const {
        return Value(*region, static_cast<int>(std::lround(world.x / 0.5f)) + 8,
                     static_cast<int>(std::lround(world.y / 0.5f)) + 4);
    }
    // The node there has been cut to empty; a cut right on it leaves about 0 (the finger's
    // position goes through the screen and back).
    bool Carved(Vector2 world) const { return At(world) < MeshGenerator::isoLevel; }

    void Press(Vector2 world) {
        input.PointerDown(ScreenOf(world));
        Frames(1);
    }
    void Move(Vector2 world) {
        input.PointerMove(ScreenOf(world));
        Frames(1);
    }
    void Release() {
        input.PointerUp();
        Frames(1);
    }

    engine::AudioSource* DiggingSound() {
        auto* source = cutter->gameObject().AddComponent<engine::AudioSource>();
        source->setPlayOnAwake(false);
        source->setLoop(true);
        source->setClip(std::make_shared<engine::AudioClip>("Dig", 1.0f));
        cutter->_audioSource = source;
        return source;
    }
};

TEST_F(CutterTest, APressOnTheInputAreaCutsUnderTheFingerOnEveryFrameUntilItLifts) {
    Press({-2.0f, 0.0f});
    EXPECT_TRUE(cutter->isMoving);
    EXPECT_TRUE(Carved({-2.0f, 0.0f}));
    EXPECT_NEAR(cutter->transform().position().x, -2.0f, 0.01f);
    EXPECT_NEAR(cutter->transform().position().z, 0.0f, 1e-4f) << "on the terrain plane";
    Move({0.0f, 0.0f});
    Move({2.0f, 0.0f});
    EXPECT_TRUE(Carved({0.0f, 0.0f}));
    EXPECT_TRUE(Carved({2.0f, 0.0f}));

    // The finger lifts over another spot: that frame no longer cuts.
    input.PointerMove(ScreenOf({3.0f, -1.5f}));
    input.PointerUp();
    Frames(1);
    EXPECT_FALSE(cutter->isMoving);
    EXPECT_EQ(At({3.0f, -1.5f}), 1.0f);
    Frames(3);
    EXPECT_EQ(At({3.0f, -1.5f}), 1.0f);
}

TEST_F(CutterTest, ATouchThatBeginsOutsideTheInputAreaDoesNotCutEvenWhileHeld) {
    Press({0.0f, 6.0f});  // on the button above the input area
    Move({0.0f, 1.0f});
    Move({0.0f, 0.0f});
    Frames(5);  // held over the sand
    EXPECT_FALSE(cutter->isMoving);
    EXPECT_EQ(At({0.0f, 0.0f}), 1.0f);
    EXPECT_EQ(At({0.0f, 1.0f}), 1.0f);
    Release();

    Press({0.0f, 0.0f});
    EXPECT_TRUE(Carved({0.0f, 0.0f})) << "a touch on the area cuts";
}

TEST_F(CutterTest, LiftingTheFingerOffTheInputAreaStillEndsCutting) {
    Press({0.0f, 0.0f});
    Move({0.0f, 6.0f});  // dragged up over the button
    Release();
    EXPECT_FALSE(cutter->isMoving);
    Press({0.0f, 6.0f});
    Move({2.0f, 0.0f});
    EXPECT_EQ(At({2.0f, 0.0f}), 1.0f);
}

TEST_F(CutterTest, CanMoveSuspendsCuttingWithoutEndingTheTouch) {
    Press({-2.0f, 0.0f});
    cutter->CanMove(false);
    Move({2.0f, 0.0f});
    EXPECT_TRUE(cutter->isMoving);
    EXPECT_EQ(At({2.0f, 0.0f}), 1.0f);
    cutter->CanMove(true);
    Frames(1);
    EXPECT_TRUE(Carved({2.0f, 0.0f}));
}

TEST_F(CutterTest, OnlyRegionsNearTheFingerAreCut) {
    // Its sand reaches up to y = -3, but its centre is at y = -6.
    RegionGenerator* far = Region({.at = {0.0f, -6.0f}});
    Registry();
    Frames(1);
    Press({0.0f, -2.5f});  // 3.5 above the far region's centre
    Frames(1);
    EXPECT_EQ(Value(*far, 4, 7), 1.0f) << "its top row, within the radius, is not cut";
    Move({0.0f, -3.0f});  // exactly 3 above it: the band takes it in
    Frames(1);
    EXPECT_LT(Value(*far, 4, 7), 0.01f);
}

TEST_F(CutterTest, APressInTheFinishViewCutsUnderTheFinger) {
    engine::Camera::main()->transform().setPosition({0.0f, 0.0f, -13.0f});  // the finish view
    Press({3.0f, 1.5f});
    const Vector3 at = cutter->transform().position();
    EXPECT_NEAR(at.x, 3.0f, 0.01f) << "not 15/13 of the way from the screen centre";
    EXPECT_NEAR(at.y, 1.5f, 0.01f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    EXPECT_TRUE(Carved({3.0f, 1.5f}));
}

TEST_F(CutterTest, AFastSwipeAcrossTwoRegionsCarvesAClearChannel) {
    // A second region right below the first: y from -6.5 to -2.5, its centre at -4.5.
    RegionGenerator* lower = Region({.at = {0.0f, -4.5f}, .width = 17, .height = 9, .scale = 0.5f});
    Registry();
    Frames(1);
    // 0.15 s from y 1.5 to y -5.5: about 47 units a second, 0.78 a frame, and the first frame
    // inside the lower band lands far from the last one.
    Press({0.0f, 1.5f});
    const int frames = 9;
    for (int i = 1; i <= frames; ++i) {
        Move({0.0f, 1.5f - 7.0f * static_cast<float>(i) / frames});
    }
    Release();
    for (float y = 1.5f; y >= -1.5f; y -= 0.5f) {
        EXPECT_TRUE(Carved({0.0f, y})) << "upper region at y " << y;
    }
    for (int node = 1; node <= 7; ++node) {  // y -6 to -3: every inner node of its column
        EXPECT_LT(Value(*lower, 8, node), MeshGenerator::isoLevel) << "lower region node " << node;
    }

    // A new press far from where the finger last was cuts on its very first frame.
    Press({0.0f, 1.5f});
    Release();
    Press({3.0f, -4.5f});
    EXPECT_LT(Value(*lower, 14, 4), MeshGenerator::isoLevel);
}

// The sound is reconsidered on every 21st cutting frame and follows sideways movement only.
TEST_F(CutterTest, TheDiggingSoundFollowsSidewaysMovementWhenTheSoundIsOn) {
    const struct {
        const char* name;
        Vector2 step;  // finger movement per frame
        bool soundOn;
        bool plays;
    } cases[] = {
        {"sideways", {0.05f, 0.0f}, true, true},
        {"vertical only", {0.0f, 0.05f}, true, false},
        {"resting", {0.0f, 0.0f}, true, false},
        {"sideways, sound off", {0.05f, 0.0f}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioSource* sound = DiggingSound();
        AudioManager::_soundOn = c.soundOn;
        Vector2 finger{0.0f, -1.5f};
        Press(finger);
        for (int frame = 0; frame < 20; ++frame) {
            EXPECT_FALSE(sound->isPlaying()) << "before the first check, frame " << frame;
            finger = finger + c.step;
            Move(finger);
        }
        EXPECT_EQ(sound->isPlaying(), c.plays);
        EXPECT_EQ(cutter->isPlayingSound, c.plays || (c.step.x != 0.0f && !c.soundOn));
        EXPECT_TRUE(Carved(finger)) << "cutting goes on either way";

        Release();
        EXPECT_FALSE(sound->isPlaying()) << "paused when the finger lifts";
        EXPECT_FALSE(cutter->isPlayingSound);
        // The next stroke starts afresh: the first check of a stroke compares with the x of
        // the last check, wherever that was.
        engine::DestroyImmediate(*sound);
        region->FillMap();
        cutter->timer = 0;
        cutter->oldPosX = 0.0f;
    }
}

TEST_F(CutterTest, TheDiggingSoundPausesWhenTheFingerStopsMoving) {
    engine::AudioSource* sound = DiggingSound();
    AudioManager::_soundOn = true;
    Vector2 finger{0.0f, 0.0f};
    Press(finger);
    for (int frame = 0; frame < 20; ++frame) {
        finger.x += 0.05f;
        Move(finger);
    }
    ASSERT_TRUE(sound->isPlaying());
    Frames(20);
    EXPECT_TRUE(sound->isPlaying()) << "until the next check";
    Frames(1);
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_TRUE(sound->isPaused());
}

}  // namespace
