// The result panels as the game's data has them: each template loads under the panel manager
// with every field set, and its collect button pays the level's gems and advances the level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ThreadedCallbackManager.h"
#include "core/TagIDs.h"
#include "levels/LevelBehaviour.h"
#include "levels/ui/ShowCar.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "tests/levels/ui/SuccessPanelTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Runs the result panel from its shipped template data. Place builds the levels, the manager and
// the panel in a fixed order and puts the panel in the slot its Open call uses; a test then opens
// it, lets game time run and clicks buttons found by path. Outcomes are read from the stored gems
// and the two level numbers, which start at `savedLevel` and 4. The gem count below is stored
// before the opening, so the panel shows and pays it.
constexpr int kGems = 9;

class ResultPanelTemplateTest : public SuccessPanelTest {
  protected:
    void SetUp() override { UseShippedAssets(); }
    // The scene with the panel of `path` placed below the manager; normal templates L00 and
    // L02 and the bonus template L01 sort before the game's own levels.
    SuccessPanel* Place(const std::string& path, int savedLevel) {
        // Created detached, so this template does not stand in the scene as a level of its own.
        auto third = GameObject::CreateDetached("L02");
        third->AddComponent<LevelBehaviour>();
        // Ownership moves into the registry here; `third` is empty afterwards.
        engine::Resources::RegisterTemplate("Level/L02", std::move(third));
        BuildLevels(savedLevel, 4);
        BuildManager();
        const GameObject* source = engine::Resources::LoadTemplate(path);
        // A gtest ASSERT needs a void function, so a missing template is reported here and handed
        // back as null; the tests stop on that with their own ASSERT.
        EXPECT_NE(source, nullptr) << path;
        if (!source) {
            return nullptr;
        }
        GameObject* placed = engine::Instantiate(*source, &uiObject->transform());
        auto* panel = placed->GetComponent<SuccessPanel>();
        // The flag comes from the template's data and decides the slot: a bonus panel is opened
        // through gemPanel, a normal one through successPanel.
        if (panel->isGemPanel) {
            ui->gemPanel = placed;
        } else {
            ui->successPanel = placed;
        }
        // Switched on after the panel is below the manager and its slot is filled, so code that
        // runs on activation finds both.
        uiObject->SetActive(true);
        network = Make("Network")->AddComponent<adstest::FakeNetworkManager>();
        Make("ThreadedCallbackManager")->AddComponent<ThreadedCallbackManager>();
        Frames(2);
        // Written last but before the test opens the panel, whose "+ 9" comes from this value.
        PlayerPrefs::SetInt(TagIDs::ObtainGemNumInThisLevel, kGems);
        PlayerPrefs::SetInt(TagIDs::StarsNum, 3);
        return panel;
    }
    // The path is relative to the panel. A path that leads to no object gives null, so assert
    // before clicking.
    static engine::Button* ButtonNamed(const SuccessPanel& panel, const std::string& path) {
        const GameObject* object = panel.gameObject().FindChild(path);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(ResultPanelTemplateTest, TheNormalPanelCollectsThenBuildsTheNextLevel) {
    SuccessPanel* panel = Place("UI/SuccessPanel", 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject().name(), "SuccessPanel") << "found by its type";
    EXPECT_EQ(&ui->GetPanel<SuccessPanel>(), panel);
    for (const auto* field :
         {&panel->nextLevelButton, &panel->rewardADButtonDouble, &panel->playgroundButton,
          &panel->backHomeButton, &panel->replayButton, &panel->getNewCarADButton,
          &panel->thanksButton}) {
        // Stops the test at an unset field, which the next check would dereference.
        ASSERT_TRUE(*field);
        // Parent name plus own name, such as "Other/NextLevelButton", has to resolve from the
        // panel, so a field bound to a button with no such place below it fails.
        EXPECT_TRUE(panel->gameObject().FindChild((*field)->gameObject().parent()->name() + "/" +
                                                  (*field)->gameObject().name()));
    }
    ASSERT_TRUE(panel->showcar);
    EXPECT_GE(panel->showcar->cars.size(), 2u);
    EXPECT_TRUE(panel->showcar->carCamera);
    EXPECT_TRUE(panel->showcar->fx);
    // A car added to the data needs an outline sprite as well.
    EXPECT_EQ(panel->carOutlineSprite.size(), panel->showcar->cars.size());
    EXPECT_EQ(panel->switchScenes->targetSceneName, "AmusementPark");

    ui->OpenSuccessPanel();
    Seconds(1.2f);
    EXPECT_EQ(panel->obtainedGemNum->text(), "+ 9");
    EXPECT_EQ(panel->carProgressText->text(), "40%");
    engine::Button* collect = ButtonNamed(*panel, "Other/NextLevelButton");
    ASSERT_NE(collect, nullptr);
    collect->Click();
    // The second click must count for nothing: 9 gems and not 18, saved level 1 to 2 and not 3.
    collect->Click();
    // Outlasts the 1.5 s between the collect and the close.
    Seconds(2.0f);
    EXPECT_EQ(Gems(), kGems);
    EXPECT_EQ(Normal(), 5);
    EXPECT_EQ(Saved(), 2);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(ResultPanelTemplateTest, TheBonusPanelCollectsThenBuildsTheNextLevel) {
    // The levels sort as L00, L01, L02, so saved level 2 is L01, the bonus level.
    SuccessPanel* panel = Place("UI/GemPanel", 2);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isGemPanel);
    EXPECT_TRUE(panel->rewardADButton);
    ui->OpenGemPanel();
    Seconds(3.6f);
    EXPECT_EQ(panel->levelNum->text(), "Bonus Level");
    engine::Button* collect = ButtonNamed(*panel, "NextLevelButton");
    ASSERT_NE(collect, nullptr);
    collect->Click();
    Seconds(2.0f);
    EXPECT_EQ(Gems(), kGems);
    EXPECT_EQ(Normal(), 4) << "a bonus level keeps the normal number";
    EXPECT_EQ(Saved(), 3);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(ResultPanelTemplateTest, TheDoubleOfferOfThreeStarsPaysThreeTimesOnceGranted) {
    SuccessPanel* panel = Place("UI/SuccessPanel", 1);
    ASSERT_NE(panel, nullptr);
    ui->OpenSuccessPanel();
    Seconds(1.2f);
    engine::Button* x2 = ButtonNamed(*panel, "Other/DoubleButton");
    ASSERT_NE(x2, nullptr);
    x2->Click();
    // The click only asks for the reward; the payout waits for this grant.
    network->Grant();
    Seconds(2.0f);
    // With the 3 stars stored by Place the grant pays 3 * 9 = 27 in place of the plain 9, not on
    // top of it.
    EXPECT_EQ(Gems(), 3 * kGems);
    EXPECT_EQ(Saved(), 2);
}

TEST_F(ResultPanelTemplateTest, TheParkButtonIsBoundInData) {
    SuccessPanel* panel = Place("UI/SuccessPanel", 1);
    ASSERT_NE(panel, nullptr);
    ui->OpenSuccessPanel();
    Seconds(1.6f);
    ButtonNamed(*panel, "Other/ParkButton")->Click();
    // Much shorter than the wait for the close: the buttons lock and the normal number goes from 4
    // to 5 at the tap itself.
    Seconds(0.1f);
    EXPECT_FALSE(panel->nextLevelButton->interactable()) << "the park button collected";
    EXPECT_EQ(Normal(), 5);
}

}  // namespace
}  // namespace leveltest
