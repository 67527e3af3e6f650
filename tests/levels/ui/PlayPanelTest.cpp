// The head-up panel's rewarded skip: a granted reward advances the level once (the normal-level
// number only on a normal level), a reward never granted or granted after the panel is gone
// skips nothing; and the level name it shows.
#include "levels/ui/PlayPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ads/ThreadedCallbackManager.h"
#include "core/TagIDs.h"
#include "levels/LevelBehaviour.h"
#include "levels/MyLevelManager.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Material.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/ui/Text.h"
#include "tests/ads/AdsTest.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Builds a small working level setup in code and follows a rewarded skip from the button to the
// saved level numbers. Build must run first, as it fills the pointers the tests use. A click
// requests the reward, Grant on the fake network gives it, and the next frame delivers it through
// the reward queue. Saved, Normal and Sent then read the results from the preferences and the
// social events. The remaining tests check the level label.
class PlayPanelTest : public LevelRoadTest {
  protected:
    // Level templates "L00" (normal) and "L01" (bonus), the loader, the panel manager with its
    // play panel, an ad network and the reward queue; the level of `savedLevel` is built.
    void Build(int savedLevel) {
        for (int i = 0; i < 2; ++i) {
            auto level = GameObject::CreateDetached("L0" + std::to_string(i));
            // The comparison gives false for L00 and true for L01, which makes the second template
            // the bonus level.
            level->AddComponent<LevelBehaviour>()->isGemLevel = i == 1;
            // Ownership moves to the template registry, so `level` is empty after this line.
            engine::Resources::RegisterTemplate("Level/L0" + std::to_string(i), std::move(level));
        }
        // Saved before the loader is activated, since activation builds whichever level is stored
        // here.
        PlayerPrefs::SetInt(TagIDs::SavedLevelNum, savedLevel);
        GameObject* loader = Make("MyLevelManager");
        loader->SetActive(false);
        auto* levels = loader->AddComponent<MyLevelManager>();
        // Loops over the addresses of the loader's own fields, so each of the four gets its own
        // material.
        for (auto* material : {&levels->borderMaterial, &levels->wallMaterial,
                               &levels->sandMaterial, &levels->backMaterial}) {
            *material = std::make_shared<engine::Material>();
        }
        // Gives every colour list one entry per colour set, so an index below kColorSetCount is
        // valid in all four.
        for (int k = 0; k < MyLevelManager::kColorSetCount; ++k) {
            for (auto* colors : {&levels->borderColors, &levels->wallColors, &levels->sandColors,
                                 &levels->backColors}) {
                colors->push_back(engine::Color::white());
            }
        }
        loader->SetActive(true);

        GameObject* ui = Make("MyUIManager");
        // Off until the play panel is attached and both links, the label and playPanel, are set;
        // the panel and the manager then wake together.
        ui->SetActive(false);
        GameObject* panelObject = Make("PlayPanel");
        panelObject->SetParent(ui);
        label = Make("LevelText")->AddComponent<engine::Text>();
        panel = panelObject->AddComponent<PlayPanel>();
        panel->levelText = label;
        ui->AddComponent<MyUIManager>()->playPanel = panelObject;
        ui->SetActive(true);

        network = Make("Network")->AddComponent<adstest::FakeNetworkManager>();
        Make("ThreadedCallbackManager")->AddComponent<ThreadedCallbackManager>();
        // Lets the newly made components start before a test clicks anything.
        Frames(2);
    }
    void CheckGrantedSkip(int savedLevel, int normalAfter) {
        Build(savedLevel);
        panel->OnSkipLevelButtonClick();
        // A frame passes without a grant, to show that the click alone changes nothing.
        Frames(1);
        EXPECT_EQ(Saved(), savedLevel) << "nothing before the grant";
        network->Grant();
        // The reward is delivered through the queue, so the numbers are read only after another
        // frame.
        Frames(1);
        EXPECT_EQ(Saved(), savedLevel + 1);
        // From saved level 1 the pair goes from 1 and 1 to 2 and 2; from saved level 2 it goes
        // from 2 and 1 to 3 and 1.
        EXPECT_EQ(Normal(), normalAfter);
        EXPECT_TRUE(panel->gameObject().activeSelf()) << "the next level runs";
        // Exact counts, so a reward handled twice would show up as 2.
        EXPECT_EQ(Sent("click_adskip"), 1);
        EXPECT_EQ(Sent("Level_up"), 1);
        EXPECT_EQ(Sent("Ad_complete"), 1);
    }
    static int Saved() { return PlayerPrefs::GetInt(TagIDs::SavedLevelNum, 1); }
    // Build never writes this number, so it reads as the default 1 until a normal level is
    // skipped.
    static int Normal() { return PlayerPrefs::GetInt(TagIDs::NormalLevelNum, 1); }
    static int Sent(const std::string& name) {
        const auto events = engine::SocialSdk::Instance().AppEventTexts();
        // The cast keeps the comparison with plain int literals signed on both sides.
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    PlayPanel* panel = nullptr;
    engine::Text* label = nullptr;
    adstest::FakeNetworkManager* network = nullptr;
};

// Level 1 builds the normal template, level 2 the bonus one.
TEST_F(PlayPanelTest, AGrantedSkipOnANormalLevelAdvancesBothNumbersOnce) {
    CheckGrantedSkip(1, 2);
}

TEST_F(PlayPanelTest, AGrantedSkipOnABonusLevelKeepsTheNormalNumber) {
    CheckGrantedSkip(2, 1);
}

TEST_F(PlayPanelTest, ASkipNeverGrantedOrGrantedAfterThePanelIsGoneSkipsNothing) {
    Build(1);
    panel->OnSkipLevelButtonClick();
    Frames(10);
    EXPECT_EQ(Saved(), 1);

    // Destroys the panel while its request is still open, so the grant arrives with no panel to
    // act for. `panel` dangles from here on and must not be used again.
    engine::Runtime::Current().DestroyImmediate(panel->gameObject());
    network->Grant();
    Frames(2);
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(Normal(), 1);
    // Checks the event as well as the numbers, since a skip could report a level-up without saving
    // one.
    EXPECT_EQ(Sent("Level_up"), 0);
}

TEST_F(PlayPanelTest, ANormalLevelIsNamedByTheNormalNumberShortlyAfterThePanelShows) {
    Build(1);
    PlayerPrefs::SetInt(TagIDs::NormalLevelNum, 4);
    // Switching the panel off and on shows it afresh after the number was changed. The label still
    // holds other text at first and reads "Level 4" within 0.05 s, although the saved level is 1.
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    EXPECT_NE(label->text(), "Level 4");
    Seconds(0.05f);
    EXPECT_EQ(label->text(), "Level 4");
}

TEST_F(PlayPanelTest, ABonusLevelIsNamedBonus) {
    Build(2);
    // Called directly, so the text can be checked without waiting for the delayed update.
    panel->SetLevelText();
    EXPECT_EQ(label->text(), "Bonus Level");
}

}  // namespace
}  // namespace leveltest
