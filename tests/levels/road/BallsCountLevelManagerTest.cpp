// Ball counting: loss by the last active ball, the share of woken balls for the praise, and the
// no-move dialog of a stuck level.
#include "levels/BallsCountLevelManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/FeedbackSoundEffects.h"
#include "levels/CameraController.h"
#include "levels/NoBallsMoveUI.h"
#include "levels/ReplayLevelInterface.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// The counts tested here live in static members, so it is the reset in LevelRoadTest's constructor
// and destructor that keeps one test's balls out of the next. The fixture itself only wires the
// object that reacts to those counts.
class BallsCountLevelManagerTest : public LevelRoadTest {
  protected:
    // The manager with both dialogs (switched off) and, when asked, the praise.
    BallsCountLevelManager* MakeManager(bool withPraise = true) {
        GameObject* lose = Make("ReplayLevelInterface");
        lose->AddComponent<ReplayLevelInterface>();
        lose->SetActive(false);
        GameObject* stuck = Make("NoBallsMoveUI");
        stuck->AddComponent<NoBallsMoveUI>();
        stuck->SetActive(false);
        GameObject* holder = Make("BallsCount");
        // Held inactive while the component is added and its fields are filled, so the manager
        // first wakes with both dialogs and the optional praise already in place.
        holder->SetActive(false);
        auto* manager = holder->AddComponent<BallsCountLevelManager>();
        manager->replayLevelInterface = lose;
        manager->noBallsMoveReplayUI = stuck;
        if (withPraise) {
            praise = Make("Praise")->AddComponent<FeedbackSoundEffects>();
            praise->ckeckTime = 100.0f;  // keep the check pending: only the share is read
            manager->soundEffects = praise;
        }
        holder->SetActive(true);
        return manager;
    }

    FeedbackSoundEffects* praise = nullptr;
};

TEST_F(BallsCountLevelManagerTest, TheLevelIsLostWhenTheLastActiveBallGoesEvenWithSleepersLeft) {
    BallsCountLevelManager* manager = MakeManager();
    MakeBox({0.0f, -0.5f}, {20.0f, 0.4f});
    MakeLevelRoot(false);
    GameObject* active = MakeBall({0.0f, -0.15f}, true);
    // Three sleepers stay behind, so the loss below comes from the active count falling from 1 to
    // 0 and not from the level running out of balls.
    for (float x : {-3.0f, 2.0f, 4.0f}) {
        MakeBall({x, -0.15f}, false);
    }
    Frames(2);
    // The dialog has to be closed before the ball goes; otherwise the check after the destroy
    // would pass without the loss having opened it.
    ASSERT_FALSE(manager->replayLevelInterface->activeSelf());

    engine::DestroyImmediate(*active);
    Frames(1);
    EXPECT_TRUE(manager->replayLevelInterface->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the lose dialog freezes the level";
    EXPECT_FALSE(BallsCountLevelManager::needCheckBallsMoveToShowUI);
}

TEST_F(BallsCountLevelManagerTest, WakingReportsTheShareOfThePeakSleepingCount) {
    MakeManager();
    BallsCountLevelManager::InitializeBallsCountManager(true);
    // Ten sleepers and one active ball are reported through the static calls alone, with no ball
    // objects, so the peak of sleeping balls is exactly ten.
    for (int i = 0; i < 10; ++i) {
        BallsCountLevelManager::InitiallyBallsState(false);
    }
    BallsCountLevelManager::InitiallyBallsState(true);
    std::vector<float> shares;
    // Each call moves one ball from sleeping to active, and the share is the number woken so far
    // over the peak: 1/10 = 0.1 first, 5/10 = 0.5 at index 4, 10/10 = 1.0 last. The ball that was
    // active from the start is left out of the share but counted in the total of 11.
    for (int i = 0; i < 10; ++i) {
        BallsCountLevelManager::ActivateInactiveBalls();
        shares.push_back(praise->RecordedPercentage);
    }
    EXPECT_FLOAT_EQ(shares.front(), 0.1f);
    EXPECT_FLOAT_EQ(shares[4], 0.5f);
    EXPECT_FLOAT_EQ(shares.back(), 1.0f);
    EXPECT_EQ(BallsCountLevelManager::EnableBallsNum(), 11);
    EXPECT_EQ(BallsCountLevelManager::disableBallMaxNum, 0) << "reset once none sleeps";
}

TEST_F(BallsCountLevelManagerTest, WakingWithoutAPraiseSetCountsAllTheSame) {
    // With soundEffects unset there is nobody to report the share to, yet the counts must still go
    // from 0 active and 1 sleeping to 1 and 0.
    MakeManager(false);
    BallsCountLevelManager::InitializeBallsCountManager(true);
    BallsCountLevelManager::InitiallyBallsState(false);
    BallsCountLevelManager::ActivateInactiveBalls();
    EXPECT_EQ(BallsCountLevelManager::EnableBallsNum(), 1);
    EXPECT_EQ(BallsCountLevelManager::DisableBallsNum(), 0);
}

// Gives each test one resting ball and a camera that moves only through CameraDown, so a test
// controls both inputs of the no-move check: the camera's descent and the ball's motion.
class NoMoveCheckTest : public BallsCountLevelManagerTest {
  protected:
    void SetUp() override {
        camera = MakeCamera({0.0f, 10.0f, -15.0f});
        camera->GetComponent<CameraController>()->setEnabled(false);  // moved by hand here
        manager = MakeManager();
        MakeBox({0.0f, -0.5f}, {20.0f, 0.4f});
        MakeLevelRoot(false);
        ball = MakeBall({0.0f, -0.15f}, true);
        Seconds(0.5f);  // set up and settled
    }
    // Drops the camera in a single step, with no heights in between. From the start height of 10,
    // a drop of 0.55 ends at 9.45 and arms the check, while a drop of 2 ends at 8 and jumps over
    // the arming band.
    void CameraDown(float by) {
        engine::Vector3 p = camera->transform().position();
        p.y -= by;
        camera->transform().setPosition(p);
    }

    GameObject* camera = nullptr;
    BallsCountLevelManager* manager = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(NoMoveCheckTest, SixSecondsOfStandstillAfterTheCameraCameDownOpenTheDialog) {
    Seconds(8.0f);
    EXPECT_FALSE(manager->noBallsMoveReplayUI->activeSelf()) << "not armed: camera never moved";

    CameraDown(0.55f);
    Frames(1);
    ASSERT_TRUE(BallsCountLevelManager::needCheckBallsMoveToShowUI);
    Seconds(5.0f);
    EXPECT_FALSE(manager->noBallsMoveReplayUI->activeSelf());
    // The limit of six seconds is closed in from both sides: shut 5 s after arming, open at 7 s.
    Seconds(2.0f);
    EXPECT_TRUE(manager->noBallsMoveReplayUI->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);

    // The camera is not moved again before the last check, so closing the dialog is by itself
    // enough to keep a stuck level under watch.
    manager->ButtonToCloseNoBallsMoveUI();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(BallsCountLevelManager::needCheckBallsMoveToShowUI) << "armed again at once";
}

TEST_F(NoMoveCheckTest, TheStandstillTimerRestartsWheneverABallMoves) {
    CameraDown(0.55f);
    Seconds(4.0f);
    // Lifted 4 s into the standstill. At 8 s after the camera drop the dialog would be open had
    // the timer run on; it opens only in the next 4 s, once the ball has landed and rested for six
    // seconds.
    ball->transform().setPosition({3.0f, 3.0f, 0.0f});  // falls again
    Seconds(4.0f);
    EXPECT_FALSE(manager->noBallsMoveReplayUI->activeSelf());
    Seconds(4.0f);
    EXPECT_TRUE(manager->noBallsMoveReplayUI->activeSelf());
}

TEST_F(NoMoveCheckTest, ACameraThatSkipsTheBandLeavesTheCheckUnarmed) {
    CameraDown(2.0f);
    Seconds(8.0f);
    EXPECT_FALSE(BallsCountLevelManager::needCheckBallsMoveToShowUI);
    EXPECT_FALSE(manager->noBallsMoveReplayUI->activeSelf());
}

TEST_F(NoMoveCheckTest, BallsReachingTheTruckKeepTheDialogAway) {
    CameraDown(0.55f);
    Frames(1);
    // Set after the same drop and frame that arm the check in the first test, so it is this flag
    // that holds the dialog back during eight seconds of standstill.
    manager->uiIsShow = true;  // what the truck sets from its first ball on
    Seconds(8.0f);
    EXPECT_FALSE(manager->noBallsMoveReplayUI->activeSelf());
}

}  // namespace
}  // namespace leveltest
