// The truck goal: star thresholds, the stars and gems the load earns (and that a level earning
// nothing pays the readers' defaults), bonus-level counting, freezing the load, the truck
// model, and the finish pad's hand-over to the result panel.
#include "levels/FinishTruck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/TagIDs.h"
#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/ui/UIManager.h"
#include "levels/FinishPlane.h"
#include "levels/LevelBehaviour.h"
#include "levels/Star.h"
#include "levels/terrain/LevelManager.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TextMesh.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Balls are delivered by calling the truck's trigger handler directly, so a test sets the load to
// the exact ball and does not depend on physics. Build must run first, since it creates both the
// truck and the balls that Arrive hands over.
class FinishTruckTest : public LevelRoadTest {
  protected:
    // A level with `balls` balls waiting far away and its truck group: the truck (with its
    // load holder, counter and three stars) and the finish pad, as the templates have them.
    void Build(int balls, int target, bool bonus = false, int models = 0) {
        level = MakeLevelRoot(bonus);
        group = Make("Finish Truck");
        group->SetParent(level);
        GameObject* truckObject = Make("Truck");
        // The truck stays inactive until its target, counter, stars, models and pad are assigned,
        // so it wakes with all of them in place.
        truckObject->SetActive(false);
        truckObject->SetParent(group);
        Make("MyBalls")->SetParent(truckObject);
        GameObject* counter = Make("Counter");
        counter->SetParent(truckObject);
        truck = truckObject->AddComponent<FinishTruck>();
        truck->targetBallNum = target;
        truck->textMesh = counter->AddComponent<engine::TextMesh>();
        // Stars are stored in the order in which they are earned and start hidden, so a star found
        // shown was switched on by the load.
        for (int i = 0; i < 3; ++i) {
            GameObject* s = Make("Star" + std::to_string(i));
            s->SetParent(truckObject);
            s->AddComponent<Star>();
            s->SetActive(false);
            truck->star.emplace_back(s->GetComponent<Star>());
        }
        for (int i = 0; i < models; ++i) {
            GameObject* car = Make("Car" + std::to_string(i));
            car->SetParent(truckObject);
            truck->cars.emplace_back(car);
        }
        GameObject* pad = Make("FinishPlane");
        pad->SetActive(false);
        pad->SetParent(group);
        // The arrow has to be created first, because child(0) is taken as the arrow below.
        for (const char* child : {"Arrow", "Sign", "Gem"}) {
            Make(child)->SetParent(pad);
        }
        plane = pad->AddComponent<FinishPlane>();
        plane->arrowObject = pad->child(0);
        // The pad is activated before the truck, so the truck wakes with a reference to a pad that
        // is already set up.
        pad->SetActive(true);
        truck->finishPlane = plane;
        truckObject->SetActive(true);
        // The balls must exist before the truck's first frames, as the star thresholds depend on
        // how many the level holds. Without gravity they stay at a height of 100, so the truck
        // receives only what Arrive hands it.
        for (int i = 0; i < balls; ++i) {
            GameObject* ball = Make("Ball");
            ball->setTag("Ball");
            ball->transform().setPosition({static_cast<float>(i), 100.0f, 0.0f});
            ball->AddComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
            waiting.push_back(ball->AddComponent<engine::CircleCollider2D>());
        }
        Frames(2);  // the truck starts and shows its model
    }
    // The next `n` waiting balls fall into the truck.
    void Arrive(int n) {
        for (int i = 0; i < n; ++i) {
            // The index runs on between calls, so no ball is delivered twice: after Arrive(29),
            // Arrive(1) hands over index 29. Asking for more balls than Build made throws from
            // at() instead of reading past the end.
            truck->OnTriggerEnter2D(*waiting.at(next++));
        }
    }
    bool StarShown(int i) const { return truck->star[i]->gameObject().activeSelf(); }

    GameObject* level = nullptr;
    GameObject* group = nullptr;
    FinishTruck* truck = nullptr;
    FinishPlane* plane = nullptr;
    std::vector<engine::CircleCollider2D*> waiting;
    // Index of the first ball not yet delivered. It has to return to 0 whenever the waiting list
    // is cleared for another Build.
    std::size_t next = 0;
};

TEST_F(FinishTruckTest, StarThresholdsSpreadTheBallsBeyondTheTarget) {
    struct Case {
        int balls, target;
        std::array<int, 3> thresholds;
    };
    // The expected values follow target - 5 + k * ((balls - target) / 3) for k = 1 to 3, in
    // integer division. For 100 balls and a target of 30 the step is 70 / 3 = 23, giving 25 + 23 =
    // 48, then 71 and 94. With 20 balls the step is -10 / 3 = -3, so the thresholds fall instead:
    // 22, 19, 16.
    for (const Case& c : std::vector<Case>{{100, 30, {48, 71, 94}},
                                           {40, 30, {28, 31, 34}},
                                           {30, 30, {25, 25, 25}},
                                           {20, 30, {22, 19, 16}}}) {
        Build(c.balls, c.target);
        Arrive(1);
        EXPECT_EQ(truck->starTargetNum, c.thresholds) << c.balls << " balls, target " << c.target;
        // Takes the truck group with it, which is parented to the level. The balls have no parent,
        // so they are destroyed one by one; left over, they would still be in the world when the
        // next case is built.
        engine::DestroyImmediate(*level);
        for (auto* ball : waiting) {
            engine::DestroyImmediate(ball->gameObject());
        }
        waiting.clear();
        next = 0;
    }
}

TEST_F(FinishTruckTest, TheLoadEarnsStarsAndGemsOnceTheTargetIsReached) {
    // The thresholds for this pair are 28, 31 and 34. At 29 balls the first is already passed, but
    // nothing is paid before the target of 30; the counter shows the one ball still needed.
    Build(40, 30);
    Arrive(29);
    EXPECT_EQ(truck->textMesh->text(), "1");
    EXPECT_FALSE(plane->gameObject().activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey(TagIDs::StarsNum));

    Arrive(1);
    EXPECT_TRUE(plane->gameObject().activeSelf()) << "the pad shows with the 30th ball";
    EXPECT_TRUE(StarShown(0));
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::StarsNum), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::ObtainGemNumInThisLevel), 15);

    // The 31st ball meets the second threshold and the 34th the third. Each star after the first
    // adds 10 gems to the initial 15.
    Arrive(1);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::StarsNum), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::ObtainGemNumInThisLevel), 25);
    Arrive(3);
    EXPECT_TRUE(StarShown(2));
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::StarsNum), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::ObtainGemNumInThisLevel), 35);
    EXPECT_EQ(truck->targetBallNum, -4) << "balls beyond the target keep counting";
    EXPECT_EQ(truck->obtainBallNum, 34);
}

TEST_F(FinishTruckTest, ALevelThatEarnsNoStarPaysTheDefaultsNotAnEarlierLevelsValues) {
    PlayerPrefs::SetInt(TagIDs::StarsNum, 3);  // left by the level before
    PlayerPrefs::SetInt(TagIDs::ObtainGemNumInThisLevel, 35);
    Build(100, 30);
    EXPECT_FALSE(PlayerPrefs::HasKey(TagIDs::StarsNum)) << "cleared when the truck starts";
    EXPECT_FALSE(PlayerPrefs::HasKey(TagIDs::ObtainGemNumInThisLevel));

    Arrive(40);  // the target is reached, the first star needs 48
    EXPECT_TRUE(plane->gameObject().activeSelf());
    // With the keys missing, GetInt returns the fallback passed by the caller. The 35 gems and 3
    // stars stored above would come back here if the truck had not removed them.
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::ObtainGemNumInThisLevel, 5), 5);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::StarsNum, 0), 0);
}

TEST_F(FinishTruckTest, TheTruckSinksPerBallUntilTheTargetAndThenStaysPut) {
    Build(20, 10);
    Arrive(10);
    // Measured on the group, the truck's parent, because that is the object that sinks: ten balls
    // at 0.1 each make 1.0. The five further balls must not add to it.
    const float sunk = group->transform().position().y;
    EXPECT_NEAR(sunk, -1.0f, 1e-4f) << "a tenth per ball of a target of ten";
    Arrive(5);
    EXPECT_FLOAT_EQ(group->transform().position().y, sunk);
}

TEST_F(FinishTruckTest, OnABonusLevelEveryBallIsAGemAndTheTruckSinksToItsFloor) {
    Build(30, 0, true);
    // A bonus level counts up from 0, while a normal level's counter shows the balls still
    // missing.
    EXPECT_EQ(truck->textMesh->text(), "0");
    Arrive(25);
    EXPECT_EQ(truck->textMesh->text(), "25");
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::ObtainGemNumInThisLevel), 25);
    EXPECT_FALSE(PlayerPrefs::HasKey(TagIDs::StarsNum));
    const float y = group->transform().localPosition().y;
    // The accepted range of -1.05 to -1 leaves room for a last step that passes -1 instead of
    // landing on it; the extra 1e-4 absorbs rounding from adding many small steps.
    EXPECT_LE(y, -1.0f + 1e-4f);
    EXPECT_GE(y, -1.05f - 1e-4f) << "it stops sinking once below -1";

    truck->MoveAway();
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::AllBallNum, 0), 0) << "bonus balls are not brought home";
}

TEST_F(FinishTruckTest, ANormalTruckBringsItsBallsHome) {
    PlayerPrefs::SetInt(TagIDs::AllBallNum, 7);
    Build(12, 10);
    Arrive(12);
    truck->MoveAway();
    // The whole load counts, including the two balls beyond the target: 7 + 12 = 19.
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::AllBallNum), 19);
}

TEST_F(FinishTruckTest, TheLoadFreezesAtFiftyThenAtEveryTwentyMore) {
    Build(75, 10);
    // A ball counts as frozen only when its body is kinematic and its collider is off as well.
    const auto frozen = [this](std::size_t i) {
        return waiting[i]->gameObject().GetComponent<engine::Rigidbody2D>()->isKinematic() &&
               !waiting[i]->enabled();
    };
    Arrive(49);
    EXPECT_FALSE(frozen(0));
    Arrive(1);
    EXPECT_TRUE(frozen(0));
    EXPECT_TRUE(frozen(49));
    // The count field holds the load at which the next freeze happens: 50 + 20 = 70 here, then 90.
    // Index 68 is the 69th ball, so it stays free until the 70th arrives.
    EXPECT_EQ(truck->count, 70);
    Arrive(19);
    EXPECT_FALSE(frozen(68));
    Arrive(1);
    EXPECT_TRUE(frozen(68));
    EXPECT_EQ(truck->count, 90);
}

TEST_F(FinishTruckTest, AStoredTruckModelPastTheListShowsTheFirstModel) {
    // Five models have the indices 0 to 4, so a stored 7 points past the end and index 0 has to be
    // shown in its place.
    PlayerPrefs::SetInt(TagIDs::UsingCar, 7);
    Build(1, 1, false, 5);
    EXPECT_TRUE(truck->cars[0]->activeSelf());
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(truck->cars[i]->activeSelf());
    }
}

// The parameter is the bonus flag, so the same hand-over runs once for a normal and once for a
// bonus level.
class FinishPadTest : public FinishTruckTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FinishPadTest, ATapSendsTheTruckAwayAndOpensTheResultPanelTwoSecondsLater) {
    const bool bonus = GetParam();
    GameObject* game = Make("Game");
    game->setTag("Game");
    GameObject* ui = Make("UI");
    // Inactive until the three panels are assigned, so the manager does not wake with empty panel
    // fields.
    ui->SetActive(false);
    auto* panels = ui->AddComponent<MyUIManager>();
    // The loop runs over the addresses of the manager's own fields, so that each new panel can be
    // stored through the pointer. Only the play panel starts out shown, as it would be during a
    // level.
    for (auto* panel : {&panels->successPanel, &panels->gemPanel, &panels->playPanel}) {
        GameObject* p = Make("Panel");
        p->SetActive(panel == &panels->playPanel);
        *panel = p;
    }
    ui->SetActive(true);
    Build(12, 10, bonus);
    Arrive(12);
    ASSERT_TRUE(plane->gameObject().activeSelf());
    const float truckX = truck->transform().position().x;

    plane->OnMouseDown();
    EXPECT_FALSE(game->activeSelf());
    EXPECT_FALSE(panels->playPanel->activeSelf());
    // The two waits lie on either side of the two-second delay: nothing is open at 1.9 s, and the
    // panel is there at 2.1 s.
    Seconds(1.9f);
    EXPECT_FALSE(panels->successPanel->activeSelf());
    EXPECT_NEAR(truck->transform().position().x, truckX + 6.0f, 0.3f) << "the truck drove off";
    Seconds(0.2f);
    // Exactly one of the two panels opens: the success panel on a normal level, the gem panel on a
    // bonus level.
    EXPECT_EQ(panels->successPanel->activeSelf(), !bonus);
    EXPECT_EQ(panels->gemPanel->activeSelf(), bonus);
    EXPECT_FALSE(LevelManager::Instance()->isPlaying);
    EXPECT_GE(CrossPromotion::Network::HttpHandler::reportLevelCount(), 1);
    auto* widgets = CrossPromotion::UI::UIManager::Instance();
    EXPECT_EQ(widgets->visibility(CrossPromotionShowType::FLOAT), false);
    EXPECT_EQ(widgets->visibility(CrossPromotionShowType::SIDEBAR), true);
    const auto events = engine::GameAnalyticsSdk::Instance().EventTexts();
    EXPECT_NE(std::find(events.begin(), events.end(), "Ad:Show:Interstitial:Tivra:OnMouseDown"),
              events.end());
    const auto social = engine::SocialSdk::Instance().AppEventTexts();
    EXPECT_NE(std::find(social.begin(), social.end(), "click_nextlevel"), social.end());
}

INSTANTIATE_TEST_SUITE_P(NormalAndBonus, FinishPadTest, ::testing::Bool());

}  // namespace
}  // namespace leveltest
