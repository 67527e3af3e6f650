// Balls: waking, the settle-and-freeze of sleeping balls (and that waking cancels it), skins,
// trails and the movement check of the no-move rule.
#include "levels/Ball.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "levels/BallsCountLevelManager.h"
#include "levels/ui/BallSkinManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::RigidbodyType2D;

// Drops, wakes, dresses and destroys balls above a common floor and checks both the ball and the
// static counters in BallsCountLevelManager. Body types tell the states apart: Kinematic is a
// frozen ball, Dynamic one that can still move. Skins and trails are chosen through PlayerPrefs,
// which have to be set before the ball is made.
RigidbodyType2D BodyType(const GameObject* ball) {
    return ball->GetComponent<engine::Rigidbody2D>()->bodyType();
}

// Only the floor is common to the tests. Those about skins call MakeSkins before making a ball,
// since the skin is already worn when MakeBall returns; the others show that balls work without a
// skin manager.
class BallTest : public LevelRoadTest {
  protected:
    // The box is 0.4 high around y = −0.5, so its top is at −0.3 and a ball placed at −0.15 has
    // its centre 0.15 above it.
    void SetUp() override { MakeBox({0.0f, -0.5f}, {20.0f, 0.4f}); }

    // Nine skins with a mesh each, and the plain and texture materials.
    BallSkinManager* MakeSkins() {
        GameObject* holder = Make("BallSkinManager");
        // Off until the list and the materials are filled, so the manager does not wake with them
        // empty.
        holder->SetActive(false);
        auto* skins = holder->AddComponent<BallSkinManager>();
        skins->ballSkinInfo = std::make_shared<BallSkinInfo>();
        for (int i = 0; i < 9; ++i) {
            BallSkinInfo::BallSkinData skin;
            // The id equals the place in the list, 0 to 8, while the saved skin names count from
            // 1.
            skin.id = i;
            skin.ballMesh = std::make_shared<engine::Mesh>();
            skins->ballSkinInfo->ballSkinList.push_back(skin);
        }
        skins->ballMat = {std::make_shared<engine::Material>("Plain"),
                          std::make_shared<engine::Material>("Texture")};
        holder->SetActive(true);
        return skins;
    }
};

TEST_F(BallTest, OnlyAnActiveBallWakesASleepingOneAndTheWokenWakeOthers) {
    GameObject* bottom = MakeBall({0.0f, -0.15f}, false);
    // Falls onto the bottom ball, so two sleeping balls touch with no active one near.
    GameObject* dropped = MakeBall({0.0f, 0.5f}, false);
    Seconds(0.6f);
    EXPECT_FALSE(bottom->GetComponent<Ball>()->IsActive()) << "a sleeping ball wakes nobody";
    EXPECT_FALSE(dropped->GetComponent<Ball>()->IsActive());
    EXPECT_EQ(BallsCountLevelManager::DisableBallsNum(), 2);

    MakeBall({0.0f, 1.2f}, true);
    Seconds(1.0f);
    EXPECT_TRUE(dropped->GetComponent<Ball>()->IsActive());
    EXPECT_TRUE(bottom->GetComponent<Ball>()->IsActive()) << "woken by the ball it woke";
    // The ball made active plus the two it woke. The sleeping count drops from 2 to 0 in step, so
    // waking moves a ball from one counter to the other.
    EXPECT_EQ(BallsCountLevelManager::EnableBallsNum(), 3);
    EXPECT_EQ(BallsCountLevelManager::DisableBallsNum(), 0);
}

TEST_F(BallTest, ASleepingBallFreezesAfterItsSettleUnlessItIsWokenFirst) {
    // Three units to the side of the falling ball, it is never touched and shows what happens
    // without waking.
    GameObject* untouched = MakeBall({3.0f, -0.15f}, false);
    GameObject* woken = MakeBall({0.0f, -0.15f}, false);
    MakeBall({0.0f, 0.4f}, true);  // lands on it well within the settle
    Seconds(0.5f);
    ASSERT_TRUE(woken->GetComponent<Ball>()->IsActive());
    // 1.5 s in all, well past the 0.8 s settle, so a freeze still pending on the woken ball would
    // have struck by now.
    Seconds(1.0f);
    EXPECT_EQ(BodyType(untouched), RigidbodyType2D::Kinematic) << "frozen after 0.8 s";
    EXPECT_EQ(BodyType(woken), RigidbodyType2D::Dynamic) << "a woken ball never freezes in mid-air";
}

TEST_F(BallTest, ABallHangingInTheAirFreezesAtOnce) {
    GameObject* hanging = MakeBall({0.0f, 3.0f}, false, nullptr, true);
    // Checked with no time run in between: a hanging ball does not wait for the settle.
    EXPECT_EQ(BodyType(hanging), RigidbodyType2D::Kinematic);
    Seconds(0.5f);
    // Half a second of free fall would move it by far more than this tolerance.
    EXPECT_NEAR(hanging->transform().position().y, 3.0f, 1e-4f);
}

TEST_F(BallTest, TheHighestChosenSkinIsWornAndItsColourFollowsTheBallWhenItWakes) {
    BallSkinManager* skins = MakeSkins();
    engine::PlayerPrefs::SetInt("Skin2isUsing", 1);
    engine::PlayerPrefs::SetInt("Skin5isUsing", 1);
    GameObject* sleeping = MakeBall({0.0f, -0.15f}, false);
    // Skins 2 and 5 are both chosen and the higher wins; Skin5 is list entry 4, because the names
    // start at 1 and the list at 0.
    EXPECT_EQ(sleeping->GetComponent<engine::MeshFilter>()->mesh(),
              skins->ballSkinInfo->ballSkinList[4].ballMesh);

    MakeBall({0.0f, 0.4f}, true);
    Seconds(0.5f);
    ASSERT_TRUE(sleeping->GetComponent<Ball>()->IsActive());
    // Read after the waking, because the colour has to arrive in the material the renderer holds
    // by then.
    const auto shown = sleeping->GetComponent<engine::Renderer>()->material();
    EXPECT_EQ(shown->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}))
        << "the woken colour reaches the material the renderer draws";
    // The colour goes to the ball's own material; tinting the shared one would colour every ball
    // that wears it.
    EXPECT_EQ(skins->ballMat[0]->color(), engine::Color::white()) << "the shared skin is untouched";
}

TEST_F(BallTest, OnABonusLevelTheBallWearsTheGemAndIgnoresSkins) {
    MakeSkins();
    // On an ordinary level this would put on list entry 2, so the gem has to win over a real
    // choice.
    engine::PlayerPrefs::SetInt("Skin3isUsing", 1);
    GameObject* level = MakeLevelRoot(true);
    GameObject* ball = Make("Ball");
    // Built by hand and kept off, because the parent level, the mesh filter and the gem mesh must
    // be in place before the ball wakes.
    ball->SetActive(false);
    ball->SetParent(level);
    ball->AddComponent<engine::MeshFilter>();
    auto* b = ball->AddComponent<Ball>();
    b->diamondMesh = std::make_shared<engine::Mesh>();
    ball->SetActive(true);
    Seconds(0.1f);
    EXPECT_EQ(ball->GetComponent<engine::MeshFilter>()->mesh(), b->diamondMesh);
}

TEST_F(BallTest, TheHighestChosenTrailIsAttachedAndTrailZeroMeansNone) {
    // The templates belong to this vector, outside the loop, so they outlive each ball that refers
    // to them.
    std::vector<std::unique_ptr<GameObject>> templates;
    for (const char* name : {"T1", "T2", "T3"}) {
        templates.push_back(GameObject::CreateDetached(name));
        templates.back()->setTag("Trail");
    }
    struct Case {
        std::vector<int> chosen;
        std::string attached;  // empty: no trail
    };
    // Trail n is template n − 1, so {2, 3} gives T3. In {0, 2} the zero does not cancel the higher
    // choice, and alone it attaches nothing.
    const std::vector<Case> cases = {
        {{}, ""}, {{0}, ""}, {{1}, "T1"}, {{2, 3}, "T3"}, {{0, 2}, "T2"}};
    for (const Case& c : cases) {
        // Choices persist between cases: without this reset the 3 from {2, 3} would still be set
        // for {0, 2} and attach T3 where T2 is expected.
        for (int n = 0; n <= 3; ++n) {
            engine::PlayerPrefs::SetInt("BallTrail" + std::to_string(n) + "isUsing", 0);
        }
        for (int n : c.chosen) {
            engine::PlayerPrefs::SetInt("BallTrail" + std::to_string(n) + "isUsing", 1);
        }
        GameObject* ball = Make("Ball");
        ball->SetActive(false);
        auto* b = ball->AddComponent<Ball>();
        for (const auto& trail : templates) {
            b->ballTrail.emplace_back(trail.get());
        }
        ball->SetActive(true);
        Frames(1);
        std::set<std::string> trails;
        for (const auto& child : ball->children()) {
            // Other children of the ball, if it has some, are left out of the comparison.
            if (child->CompareTag("Trail")) {
                trails.insert(child->name());
            }
        }
        if (c.attached.empty()) {
            EXPECT_TRUE(trails.empty()) << "chosen " << c.chosen.size();
        } else {
            EXPECT_EQ(trails, std::set<std::string>{c.attached}) << "expected " << c.attached;
        }
        // Removed at once, so that no ball from this case is left when the next one starts.
        engine::DestroyImmediate(*ball);
    }
}

TEST_F(BallTest, AStillActiveBallCountsAsNotMovingUntilItIsDestroyed) {
    GameObject* ball = MakeBall({0.0f, -0.15f}, true);
    Seconds(0.5f);  // settled on the floor
    // Switched on only after the ball has settled, so the check begins with a ball at rest.
    BallsCountLevelManager::needCheckBallsMoveToShowUI = true;
    Seconds(1.2f);
    EXPECT_EQ(BallsCountLevelManager::noMoveBallsNum, 1);

    // Lifts the ball off the floor, so it both jumps and then falls.
    ball->transform().setPosition({4.0f, 2.0f, 0.0f});
    Seconds(0.6f);
    EXPECT_EQ(BallsCountLevelManager::noMoveBallsNum, 0) << "it moved: counted out again";
    // Time to land, come to rest and be counted as still again, so that the destruction below
    // starts from a count of 1.
    Seconds(2.0f);
    ASSERT_EQ(BallsCountLevelManager::noMoveBallsNum, 1);

    engine::DestroyImmediate(*ball);
    // No frame runs after the destruction, so the ball must take itself out of both counters as it
    // goes; otherwise the still count would keep a ball that no longer exists.
    EXPECT_EQ(BallsCountLevelManager::noMoveBallsNum, 0);
    EXPECT_EQ(BallsCountLevelManager::EnableBallsNum(), 0);
}

}  // namespace
}  // namespace leveltest
