// The older core's goal box: it counts the balls down from the goal, fills its gauge, and
// judges once, two seconds after the last ball, winning the level only if the goal was met.
#include "levels/classic/Finish.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "levels/CameraController.h"
#include "levels/classic/GameManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "tests/levels/classic/ClassicTest.h"

namespace classictest {
namespace {

using engine::GameObject;

// Joins a goal box to a lid, a counter, confetti and a camera, each on an object of its own, and
// records the amount of every announced win.
class FinishTest : public ClassicTest {
  protected:
    void Build(int goal) {
        // Level 4 with a goal set by hand: the goal does not depend on balls in the scene, and a
        // win has to store level 5.
        game = MakeGame(4, 0, false, goal);
        camera = MakeCamera({0.0f, 10.0f, -15.0f})->GetComponent<CameraController>();
        GameObject* box = Make("Goal Box");
        // The box wakes only after its lid, text and confetti are assigned.
        box->SetActive(false);
        box->transform().setPosition({1.0f, -3.5f, 0.0f});
        gauge = box->AddComponent<engine::Animator>();
        finish = box->AddComponent<Finish>();
        lid = Make("Lid")->AddComponent<engine::Animator>();
        counter = Make("Counter")->AddComponent<engine::TextMesh>();
        confetti = Make("Confetti")->AddComponent<engine::ParticleSystem>();
        confetti->main.playOnAwake = false;
        confetti->main.loop = false;
        finish->boxAnim = lid;
        finish->textMesh = counter;
        finish->confetti = confetti;
        box->SetActive(true);
        GameManager::OnWin += [this](int amount) { wins.push_back(amount); };
    }
    // Calls the trigger handler directly, so no physics step is needed and the ball counts at the
    // moment of the call.
    void BallIn(const char* tag = "Ball") {
        GameObject* ball = Make("Ball");
        ball->setTag(tag);
        finish->OnTriggerEnter2D(*ball->AddComponent<engine::CircleCollider2D>());
    }
    // Searches the lid's whole call log for the exact text, such as "SetTrigger(Ball In)". The log
    // is not emptied here, so a trigger stays found once it was set.
    bool Triggered(const char* name) const {
        const auto& calls = lid->calls();
        return std::find(calls.begin(), calls.end(), std::string("SetTrigger(") + name + ")") !=
               calls.end();
    }

    GameManager* game = nullptr;
    CameraController* camera = nullptr;
    Finish* finish = nullptr;
    engine::Animator* gauge = nullptr;
    engine::Animator* lid = nullptr;
    engine::TextMesh* counter = nullptr;
    engine::ParticleSystem* confetti = nullptr;
    std::vector<int> wins;
};

TEST_F(FinishTest, TheBoxCountsTheBallsDownAndWinsTwoSecondsAfterTheLastOne) {
    Build(3);
    EXPECT_EQ(counter->text(), "3");
    BallIn();
    EXPECT_EQ(counter->text(), "2");
    EXPECT_TRUE(camera->finished) << "the first ball brings the finish view";
    EXPECT_EQ(camera->finishPos, engine::Vector3(1.0f, -3.5f, CameraController::kFinishCameraZ));
    EXPECT_TRUE(Triggered("Ball In"));
    // An object with another tag is ignored: the amount below is 4 after four tagged balls and
    // this one.
    BallIn("Untagged");
    Seconds(1.5f);
    BallIn();
    // Three seconds have passed since the first ball, but no gap reached two, so nothing was
    // judged.
    Seconds(1.5f);
    EXPECT_FALSE(finish->isComplete);
    BallIn();
    EXPECT_TRUE(finish->isComplete);
    EXPECT_FALSE(counter->enabled()) << "the count is hidden once the goal is met";
    BallIn();
    EXPECT_EQ(finish->currentAmount, 4);
    Seconds(1.9f);
    EXPECT_TRUE(wins.empty()) << "every ball starts the two seconds again";
    // Together with the 1.9 seconds above this makes 2.1 since the last ball, just past the limit.
    Seconds(0.2f);
    // The win carries the balls counted, 4, not the goal of 3.
    EXPECT_EQ(wins, std::vector<int>{4});
    EXPECT_TRUE(game->won);
    EXPECT_TRUE(Triggered("Closed"));
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_FALSE(finish->isActive);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastLevel"), 5);
}

TEST_F(FinishTest, TwoSecondsWithoutABallBeforeTheGoalStopTheJudgingForGood) {
    Build(3);
    BallIn();
    BallIn();
    // Two of three balls are in when the two seconds run out, so the box turns inactive without a
    // win.
    Seconds(2.1f);
    EXPECT_FALSE(finish->isActive);
    BallIn();
    // The fourth ball passes the goal of 3, yet the long wait below must not bring a late win.
    BallIn();
    EXPECT_TRUE(finish->isComplete) << "balls are still counted";
    Seconds(5.0f);
    EXPECT_TRUE(wins.empty());
    EXPECT_FALSE(game->won);
    EXPECT_FALSE(Triggered("Closed"));
    EXPECT_FALSE(confetti->isPlaying());
}

TEST_F(FinishTest, TheGaugeMovesATenthOfTheWayToTheShareOfTheGoalEveryFrame) {
    Build(4);
    BallIn();
    Frames(1);
    // One ball of four is a share of 0.25. The first frame moves the gauge by 0.1 * 0.25 = 0.025,
    // the second by 0.1 * (0.25 - 0.025) = 0.0225, which gives 0.0475.
    EXPECT_FLOAT_EQ(finish->goalPercent, 0.25f);
    EXPECT_FLOAT_EQ(gauge->GetFloat("CompleteLevel"), 0.025f);
    Frames(1);
    EXPECT_FLOAT_EQ(gauge->GetFloat("CompleteLevel"), 0.0475f);
    // Every step leaves nine tenths of the distance, so after 200 more frames the rest is far
    // below the tolerance.
    Frames(200);
    EXPECT_NEAR(gauge->GetFloat("CompleteLevel"), 0.25f, 1e-4f);
}

TEST_F(FinishTest, AGoalOfNoBallsIsMetByTheFirstBallAndNeverFillsTheGaugeWithNaN) {
    Build(0);
    EXPECT_EQ(counter->text(), "0");
    Frames(3);
    // Zero balls divided by a goal of zero would give NaN.
    EXPECT_FALSE(std::isnan(gauge->GetFloat("CompleteLevel")));
    EXPECT_TRUE(wins.empty()) << "no ball, no judging";
    BallIn();
    EXPECT_TRUE(finish->isComplete);
    Seconds(2.1f);
    EXPECT_EQ(wins, std::vector<int>{1});
}

}  // namespace
}  // namespace classictest
