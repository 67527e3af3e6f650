// The truck reward's small components: the reveal model of each ten-level block (falling back to
// the first), the reveal effect on real time, the camera's two poses, the truck model in use,
// the dressed decorative balls and the level-number switch.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "core/TagIDs.h"
#include "levels/ui/BallSkinInfo.h"
#include "levels/ui/BallSkinManager.h"
#include "levels/ui/CarBalls.h"
#include "levels/ui/CarCamera.h"
#include "levels/ui/CarSkin.h"
#include "levels/ui/ShowCar.h"
#include "levels/ui/ShowForLevelNum.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

class TruckRewardTest : public LevelRoadTest {
  protected:
    // Builds a reveal whose `cars` list follows the creation order, so index k is "Model" k. It
    // also stores the camera in the fixture, with two poses that differ in position and angle; the
    // camera test calls this just for that.
    ShowCar* MakeReveal(int models) {
        GameObject* root = Make("CarReveal");
        auto* reveal = root->AddComponent<ShowCar>();
        for (int k = 0; k < models; ++k) {
            GameObject* model = Make("Model" + std::to_string(k));
            model->SetParent(root);
            reveal->cars.emplace_back(model);
        }
        GameObject* cameraObject = Make("RevealCamera");
        camera = cameraObject->AddComponent<CarCamera>();
        camera->startPos = Make("Start");
        camera->startPos->transform().setPosition({0.0f, 1.0f, -8.0f});
        camera->endPos = Make("End");
        camera->endPos->transform().setPosition({2.0f, 3.0f, -4.0f});
        camera->endPos->transform().setEulerAngles({20.0f, 30.0f, 0.0f});
        reveal->carCamera = camera;
        reveal->fx = Make("Fx")->AddComponent<engine::ParticleSystem>();
        // Stopped by hand, so an effect found playing later was started by the reveal.
        reveal->fx->Stop();
        return reveal;
    }
    // Returns the index of the active model, or -1 when none is active. A second active model
    // fails the expectation, but the loop goes on and the last index is returned.
    static int ShownModel(const ShowCar& reveal) {
        int shown = -1;
        for (std::size_t k = 0; k < reveal.cars.size(); ++k) {
            if (reveal.cars[k]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "one model at a time";
                shown = static_cast<int>(k);
            }
        }
        return shown;
    }
    // Measures the length of the difference, not each axis. Angles are compared as plain numbers,
    // so 359.9 and 0 would count as far apart.
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR((a - b).magnitude(), 0.0f, 1e-3f) << a.x << "," << a.y << "," << a.z;
    }

    // Null until MakeReveal has run.
    CarCamera* camera = nullptr;
};

// `models` is how many truck models the reveal has, `shown` the index expected to be active.
struct RevealCase {
    int normalLevel;
    int models;
    int shown;
};

std::ostream& operator<<(std::ostream& os, const RevealCase& c) {
    return os << "level " << c.normalLevel << " of " << c.models << " models";
}

class TruckRevealTest : public TruckRewardTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(TruckRevealTest, RevealsTheModelOfTheTenLevelBlock) {
    const RevealCase c = GetParam();
    ShowCar* reveal = MakeReveal(c.models);
    PlayerPrefs::SetInt(TagIDs::NormalLevelNum, c.normalLevel);
    reveal->Show3DCar();
    EXPECT_EQ(reveal->carNum, c.shown);
    EXPECT_EQ(ShownModel(*reveal), c.shown);
    // Hiding must leave no model active, not just the one that was shown.
    reveal->HideCar();
    EXPECT_EQ(ShownModel(*reveal), -1);
}

// The index is (level - 1) / 10 in whole numbers: level 10 gives 0, 20 gives 1, 30 gives 2. With
// three models level 40 gives 3, past the end, so model 0 is shown; with two models level 30
// already falls back.
INSTANTIATE_TEST_SUITE_P(Blocks, TruckRevealTest,
                         ::testing::Values(RevealCase{10, 3, 0}, RevealCase{20, 3, 1},
                                           RevealCase{30, 3, 2}, RevealCase{40, 3, 0},
                                           RevealCase{30, 2, 0}));

TEST_F(TruckRewardTest, TheRevealEffectPlaysAfterASecondOfRealTimeEvenWhenFrozen) {
    ShowCar* reveal = MakeReveal(2);
    PlayerPrefs::SetInt(TagIDs::NormalLevelNum, 10);
    // A time scale of 0 stops game time, so an effect delayed on scaled time would not start. The
    // checks at 0.9 s and 1.1 s enclose the one-second delay.
    engine::Time::setTimeScale(0.0f);
    reveal->Show3DCar();
    Seconds(0.9f);
    EXPECT_FALSE(reveal->fx->isPlaying());
    Seconds(0.2f);
    EXPECT_TRUE(reveal->fx->isPlaying());
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(TruckRewardTest, TheCameraFliesToEitherPoseInTwoSecondsAndResetsAtOnce) {
    MakeReveal(1);
    camera->ResetCamera();
    ExpectNear(camera->transform().position(), {0.0f, 1.0f, -8.0f});
    camera->MoveCamera();
    // Halfway through the two-second flight the camera must not have arrived yet; this rules out a
    // jump straight to the end pose.
    Seconds(1.0f);
    EXPECT_GT((camera->transform().position() - Vector3{2.0f, 3.0f, -4.0f}).magnitude(), 0.1f);
    Seconds(1.1f);
    ExpectNear(camera->transform().position(), {2.0f, 3.0f, -4.0f});
    ExpectNear(camera->transform().eulerAngles(), {20.0f, 30.0f, 0.0f});
    // The reset interrupts the flight back after 0.5 s. The 2 s that follow outlast what was left
    // of it, so a flight still running would have had time to disturb the pose.
    camera->BackCamera();
    Seconds(0.5f);
    camera->ResetCamera();
    Seconds(2.0f);
    ExpectNear(camera->transform().position(), {0.0f, 1.0f, -8.0f});
    // The start pose never had its angles set, so they are zero.
    ExpectNear(camera->transform().eulerAngles(), {0.0f, 0.0f, 0.0f});
}

// The stored truck number and the index of the model expected to show.
struct SkinCase {
    int usingCar;
    int shown;
};

class CarSkinTest : public TruckRewardTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(CarSkinTest, ShowsTheTruckInUseOrTheStartingTruck) {
    PlayerPrefs::SetInt(TagIDs::UsingCar, GetParam().usingCar);
    GameObject* truck = Make("Truck");
    // The truck is off until its three children and the component are in place, so the component
    // first runs with all of them present.
    truck->SetActive(false);
    for (int k = 0; k < 3; ++k) {
        Make("Model" + std::to_string(k))->SetParent(truck);
    }
    auto* skin = truck->AddComponent<CarSkin>();
    truck->SetActive(true);
    Frames(1);
    // The test never fills `cars`, so this shows that the component collected its children. It is
    // an ASSERT because the loop below indexes the list.
    ASSERT_EQ(skin->cars.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(skin->cars[static_cast<std::size_t>(k)]->activeSelf(), k == GetParam().shown);
    }
}

// 0 and 2 are the ends of the valid range. 3 is one past it and -1 one below, and both must show
// model 0.
INSTANTIATE_TEST_SUITE_P(UsingCar, CarSkinTest,
                         ::testing::Values(SkinCase{0, 0}, SkinCase{2, 2}, SkinCase{3, 0},
                                           SkinCase{-1, 0}));

TEST_F(TruckRewardTest, DecorativeBallsAreSizedAndWearTheHighestChosenSkin) {
    auto info = std::make_shared<BallSkinInfo>();
    // Each entry gets a mesh object of its own, so the mesh pointer alone tells which skin was
    // picked.
    for (int n = 0; n < 9; ++n) {
        BallSkinInfo::BallSkinData entry;
        entry.id = n;
        entry.ballMesh = std::make_shared<engine::Mesh>();
        info->ballSkinList.push_back(entry);
    }
    GameObject* holder = Make("BallSkinManager");
    holder->SetActive(false);
    holder->AddComponent<BallSkinManager>()->ballSkinInfo = info;
    holder->SetActive(true);
    // Two skins are marked as in use at once, to check which of them wins.
    PlayerPrefs::SetInt("Skin2isUsing", 1);
    PlayerPrefs::SetInt("Skin5isUsing", 1);

    GameObject* ball = Make("CarBall");
    ball->SetActive(false);
    auto* filter = ball->AddComponent<engine::MeshFilter>();
    ball->AddComponent<CarBalls>();
    ball->SetActive(true);
    Frames(1);
    // Skin numbers in the keys start at 1 and the list at 0, so "Skin5isUsing" stands for entry 4;
    // "Skin2isUsing" would have given entry 1.
    EXPECT_EQ(filter->sharedMesh(), info->ballSkinList[4].ballMesh);
    const float scale = ball->transform().localScale().x;
    // The size varies between 0.8 and 1.1 times 0.21, that is 0.168 to 0.231, so the test checks a
    // range. The small margin absorbs float rounding.
    EXPECT_GE(scale, 0.21f * 0.8f - 1e-5f);
    EXPECT_LE(scale, 0.21f * 1.1f + 1e-5f);
    // The same factor must apply to all axes, or the ball would not be round.
    EXPECT_EQ(ball->transform().localScale().y, scale);
    EXPECT_EQ(ball->transform().localScale().z, scale);
}

struct LevelSwitchCase {
    bool isMoreThan;
    int level;
    bool shown;
};

class ShowForLevelNumTest : public TruckRewardTest,
                            public ::testing::WithParamInterface<LevelSwitchCase> {};

// The component gets its fields while the object is off. Switching it on lets the component decide
// at once: no frame passes before the check, so an object that should be hidden must already have
// switched itself off.
TEST_P(ShowForLevelNumTest, ShowsFromOrBeforeTheLevel) {
    const LevelSwitchCase c = GetParam();
    PlayerPrefs::SetInt(TagIDs::NormalLevelNum, c.level);
    GameObject* object = Make("Hint");
    object->SetActive(false);
    auto* gate = object->AddComponent<ShowForLevelNum>();
    gate->isMoreThan = c.isMoreThan;
    gate->showLevelNum = 5;
    object->SetActive(true);
    EXPECT_EQ(object->activeSelf(), c.shown);
}

// The limit itself belongs to one side only: at level 5 the "more than" kind shows and the other
// kind is hidden.
INSTANTIATE_TEST_SUITE_P(LevelFive, ShowForLevelNumTest,
                         ::testing::Values(LevelSwitchCase{true, 4, false},
                                           LevelSwitchCase{true, 5, true},
                                           LevelSwitchCase{false, 4, true},
                                           LevelSwitchCase{false, 5, false},
                                           LevelSwitchCase{false, 1, true}));

}  // namespace
}  // namespace leveltest
