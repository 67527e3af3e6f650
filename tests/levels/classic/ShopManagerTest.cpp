// The older core's ball shop: one holder per ball, the stored choice restored and worn by
// every ball, and a press that chooses an owned ball or buys a locked one the wallet affords.
#include "levels/classic/ShopManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/classic/BallDATA.h"
#include "levels/classic/BallHolder.h"
#include "levels/classic/GameManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "tests/levels/classic/ClassicTest.h"

namespace classictest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// The name is also the base of the stored key, so "Stripes" is unlocked under "StripesIsUnlocked".
// Every ball gets its own mesh and icon, which lets the tests tell by pointer which ball is worn.
std::shared_ptr<BallDATA> BallAsset(const std::string& name, bool owned) {
    auto ball = std::make_shared<BallDATA>();
    ball->setName(name);
    ball->isPreunklocked = owned;
    ball->mesh = std::make_shared<engine::Mesh>();
    ball->icon = std::make_shared<engine::Sprite>();
    return ball;
}

// Builds the holder template by hand and keeps three balls: one owned from the start and two
// locked. The shop gets only a plain pointer to the template, so the fixture has to keep it alive.
class ShopManagerTest : public ClassicTest {
  protected:
    void SetUp() override {
        holderTemplate = engine::GameObject::CreateDetached("BallHolder");
        auto* holder = holderTemplate->AddComponent<BallHolder>();
        // The marks must be children before the holder's fields can be looked up by name below.
        for (const char* mark : {"Unlocked", "Locked", "Selected", "Icon"}) {
            holderTemplate->AddChild(engine::GameObject::CreateDetached(mark));
        }
        holder->unlocked = holderTemplate->FindChild("Unlocked");
        holder->locked = holderTemplate->FindChild("Locked");
        holder->selected = holderTemplate->FindChild("Selected");
        holder->icon = holderTemplate->FindChild("Icon")->AddComponent<engine::Image>();
        content = Make("Content");
    }

    ShopManager* MakeShop(std::vector<std::shared_ptr<BallDATA>> skins) {
        GameObject* go = Make("ShopManager");
        // The shop builds its holders and restores the choice when it wakes, so it stays inactive
        // until balls, template and parent are set.
        go->SetActive(false);
        auto* shop = go->AddComponent<ShopManager>();
        shop->skins = std::move(skins);
        shop->holderTemplate = holderTemplate.get();
        // The parent is read at the moment of the call, so a test can replace `content` to give a
        // second shop a list of its own.
        shop->contentTransform = content;
        go->SetActive(true);
        return shop;
    }
    // A handle that is empty or whose object is gone counts as not shown. Only the mark's own
    // switch is asked, not those of its parents.
    static bool Shown(const engine::Handle<GameObject>& mark) { return mark && mark->activeSelf(); }

    std::unique_ptr<GameObject> holderTemplate;
    GameObject* content = nullptr;
    std::shared_ptr<BallDATA> plain = BallAsset("default", true);
    std::shared_ptr<BallDATA> stripes = BallAsset("Stripes", false);
    std::shared_ptr<BallDATA> comet = BallAsset("Comet", false);
};

TEST_F(ShopManagerTest, EachBallGetsAHolderAndTheDefaultBallIsChosenAndWornAtFirst) {
    // The balls exist before the shop, which dresses the ones it finds when it restores the
    // choice.
    const auto balls = MakeBalls(3);
    ShopManager* shop = MakeShop({plain, stripes, nullptr, comet});
    // Skipping closes the gap: the comet is the fourth entry of the list but has holder index 2.
    ASSERT_EQ(shop->ballHolders.size(), 3u) << "the empty entry is skipped";
    EXPECT_EQ(content->childCount(), 3);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "empty entry"));
    const BallHolder& first = *shop->ballHolders[0];
    const BallHolder& second = *shop->ballHolders[1];
    EXPECT_EQ(first.data, plain);
    EXPECT_EQ(first.icon->sprite(), plain->icon);
    EXPECT_TRUE(Shown(first.unlocked));
    EXPECT_FALSE(Shown(first.locked));
    EXPECT_TRUE(Shown(first.selected));
    EXPECT_FALSE(Shown(second.unlocked));
    EXPECT_TRUE(Shown(second.locked));
    EXPECT_FALSE(Shown(second.selected));
    // The default choice is also written to the store, not merely shown.
    EXPECT_EQ(PlayerPrefs::GetString("Selected"), "default");
    for (GameObject* ball : balls) {
        EXPECT_EQ(ball->GetComponent<engine::MeshFilter>()->mesh(), plain->mesh);
    }
}

TEST_F(ShopManagerTest, APressBuysWhatTheWalletAffordsChoosesOwnedBallsAndOtherwiseDoesNothing) {
    // A ball costs 500, so 600 pays for exactly one and leaves 100.
    GameManager* game = MakeGame(1, 600);
    const auto balls = MakeBalls(2);
    ShopManager* shop = MakeShop({plain, stripes, comet});
    BallHolder& stripesHolder = *shop->ballHolders[1];
    BallHolder& cometHolder = *shop->ballHolders[2];

    // One press pays, unlocks and chooses. The wallet, the stored key, the marks and the worn mesh
    // must all follow from it.
    stripesHolder.HandlePressButton();
    EXPECT_EQ(game->wallet.Money(), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("StripesIsUnlocked"), 1);
    EXPECT_TRUE(stripes->IsUnlocked());
    EXPECT_TRUE(Shown(stripesHolder.unlocked));
    EXPECT_FALSE(Shown(stripesHolder.locked));
    EXPECT_EQ(PlayerPrefs::GetString("Selected"), "Stripes");
    EXPECT_TRUE(Shown(stripesHolder.selected));
    // Choosing one ball has to take the mark off the holder that had it before.
    EXPECT_FALSE(Shown(shop->ballHolders[0]->selected)) << "one chosen ball";
    for (GameObject* ball : balls) {
        EXPECT_EQ(ball->GetComponent<engine::MeshFilter>()->mesh(), stripes->mesh);
    }

    cometHolder.HandlePressButton();  // 100 left, 500 needed
    EXPECT_EQ(game->wallet.Money(), 100);
    EXPECT_FALSE(comet->IsUnlocked());
    EXPECT_EQ(PlayerPrefs::GetString("Selected"), "Stripes");
    // A refused purchase leaves the choice alone too, so the stripes stay selected.
    EXPECT_FALSE(Shown(cometHolder.selected));

    shop->ballHolders[0]->HandlePressButton();  // owned: chosen for nothing
    EXPECT_EQ(game->wallet.Money(), 100);
    EXPECT_EQ(PlayerPrefs::GetString("Selected"), "default");
    EXPECT_EQ(balls[0]->GetComponent<engine::MeshFilter>()->mesh(), plain->mesh);

    stripesHolder.HandlePressButton();  // bought before: chosen again, not paid twice
    EXPECT_EQ(game->wallet.Money(), 100);
    EXPECT_EQ(PlayerPrefs::GetString("Selected"), "Stripes");
}

TEST_F(ShopManagerTest, TheStoredChoiceIsRestoredWhenTheShopIsCreated) {
    // Both keys must be stored before MakeShop, since the shop reads them when it wakes. Without
    // the first, the comet would still be locked.
    PlayerPrefs::SetInt("CometIsUnlocked", 1);
    PlayerPrefs::SetString("Selected", "Comet");
    const auto balls = MakeBalls(1);
    ShopManager* shop = MakeShop({plain, stripes, comet});
    // A stored choice takes the place of the default, which must not be marked as well.
    EXPECT_FALSE(Shown(shop->ballHolders[0]->selected));
    EXPECT_TRUE(Shown(shop->ballHolders[2]->selected));
    EXPECT_TRUE(Shown(shop->ballHolders[2]->unlocked));
    EXPECT_EQ(balls[0]->GetComponent<engine::MeshFilter>()->mesh(), comet->mesh);

    PlayerPrefs::SetString("Selected", "Gone");  // a ball no longer sold
    // A new parent keeps the second shop's holders apart from those of the first, which still
    // exists.
    content = Make("Content2");
    ShopManager* again = MakeShop({plain, stripes, comet});
    for (const auto& holder : again->ballHolders) {
        // A name that matches no ball selects nothing and does not fall back to the default.
        EXPECT_FALSE(Shown(holder->selected));
    }
    // The balls keep the mesh they wore before, as there is no chosen ball to take another from.
    EXPECT_EQ(balls[0]->GetComponent<engine::MeshFilter>()->mesh(), comet->mesh);
}

TEST_F(ShopManagerTest, AShopWithoutAHolderTemplateSaysSoAndShowsNothing) {
    // MakeShop then passes a null template. The shop must report it and still wake without making
    // a holder.
    holderTemplate.reset();
    ShopManager* shop = MakeShop({plain});
    EXPECT_TRUE(shop->ballHolders.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no holder template"));
}

}  // namespace
}  // namespace classictest
