// The skin and trail chosen in the shop appear on the balls of the running level: the balls
// hear the shop's events, wear the skin's mesh and material, and carry the trail, coloured
// like the ball (gold behind the texture skin) and fading toward its tail.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "levels/Ball.h"
#include "levels/ui/BallSkinManager.h"
#include "levels/ui/TrailColor.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "tests/levels/ui/ShopTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class ShopBallsTest : public ShopTest {
  protected:
    // The open shop with skins 3 and 9 and trail 2 owned, meshes and materials for the skins,
    // and an active ball that can wear trail 2.
    void SetUp() override {
        ShopTest::SetUp();
        for (const char* owned : {"Skin3", "Skin9", "BallTrail2"}) {
            PlayerPrefs::SetInt(std::string(owned) + "isUnlock", 1);
        }
        Open(0);
        for (auto& skin : SkinInfo().ballSkinList) {
            skin.ballMesh = std::make_shared<engine::Mesh>();
        }
        BallSkinManager::Instance()->ballMat = {std::make_shared<engine::Material>("Plain"),
                                                std::make_shared<engine::Material>("Texture")};
        trailTemplate = GameObject::CreateDetached("Trail");
        trailTemplate->setTag("Trail");
        trailTemplate->AddComponent<engine::TrailRenderer>();
        trailTemplate->AddComponent<TrailColor>();
        GameObject* ballObject = MakeBall({0.0f, 5.0f}, true);
        ball = ballObject->GetComponent<Ball>();
        ball->ballTrail = {nullptr, trailTemplate.get(), nullptr};
    }
    void Choose(const char* slot) {
        Slot(slot)._button->onClick().Invoke();
        Frames(1);  // replaced trails go at the end of the frame
    }
    std::vector<engine::TrailRenderer*> Trails() const {
        std::vector<engine::TrailRenderer*> trails;
        for (const auto& child : ball->gameObject().children()) {
            if (child->CompareTag("Trail")) {
                trails.push_back(child->GetComponent<engine::TrailRenderer>());
            }
        }
        return trails;
    }
    const engine::Mesh* WornMesh() const {
        return ball->GetComponent<engine::MeshFilter>()->sharedMesh().get();
    }

    std::unique_ptr<GameObject> trailTemplate;
    Ball* ball = nullptr;
};

TEST_F(ShopBallsTest, AChosenSkinIsWornAndAChosenTrailFollowsInTheBallsColour) {
    Choose("Skin3");
    EXPECT_EQ(WornMesh(), SkinInfo().ballSkinList[2].ballMesh.get());
    EXPECT_FALSE(ball->isChangeTexture);
    EXPECT_TRUE(Trails().empty()) << "trail 0 is no trail";

    Choose("BallTrail2");
    const auto trails = Trails();
    ASSERT_EQ(trails.size(), 1u);
    const engine::Color colour = ball->mat->color();
    EXPECT_EQ(colour, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f})) << "the active ball's colour";
    EXPECT_EQ(trails[0]->startColor(), colour);
    EXPECT_EQ(trails[0]->endColor(), (engine::Color{1.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(ShopBallsTest, BehindTheTextureSkinTheTrailIsGold) {
    Choose("BallTrail2");
    Choose("Skin9");
    EXPECT_EQ(WornMesh(), SkinInfo().ballSkinList[8].ballMesh.get());
    EXPECT_TRUE(ball->isChangeTexture);
    const auto trails = Trails();
    ASSERT_EQ(trails.size(), 1u);
    EXPECT_EQ(trails[0]->startColor(), TrailColor::kTextureSkinColor);
    engine::Color tail = TrailColor::kTextureSkinColor;
    tail.a = 0.0f;
    EXPECT_EQ(trails[0]->endColor(), tail);
}

TEST_F(ShopBallsTest, ChoosingTrailZeroTakesTheTrailOff) {
    Choose("BallTrail2");
    ASSERT_EQ(Trails().size(), 1u);
    Choose("BallTrail0");
    EXPECT_TRUE(Trails().empty());
}

}  // namespace
}  // namespace leveltest
