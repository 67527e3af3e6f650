// The older core played from its shipped scenes through the frame loop, as a player would:
// the start scene opens the saved level, the finger buys a ball in the shop, carves the sand
// so that the balls roll into the goal box, wins, is paid and goes on; the next level is given
// up and retried; a restart keeps what was bought, the sound switch and the level reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/CameraController.h"
#include "levels/classic/BallAssets.h"
#include "levels/classic/BallHolder.h"
#include "levels/classic/Finish.h"
#include "levels/classic/GameManager.h"
#include "levels/classic/Loader.h"
#include "levels/classic/Logo.h"
#include "levels/classic/ShopManager.h"
#include "levels/classic/SoundManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"
#include "tests/levels/classic/ClassicTest.h"

namespace classictest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Taps and drags through the shipped scenes, then reads labels, animator flags, managers and saved
// preferences. Launch starts from the saved level, so a test that needs a certain level or ball
// writes the preferences first. Some managers live on in the persistent scene while each level
// brings its own GameManager, so the tests check after scene changes that no second copy remains.
// The ball helpers read the shop's marks even while it is closed. TextOf answers "<no label>" for
// a missing object or text, which makes a comparison fail readably instead of crashing.
std::string TextOf(const GameObject* go) {
    const auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no label>";
}

// True when exactly one T exists and it sits in the persistent scene. A duplicate brought by a
// newly opened level makes the count 2 and fails. The size is tested first, so front() is not
// reached on an empty list.
template <class T>
bool OneSurvivingCopy() {
    const std::vector<T*> all = engine::FindObjectsOfType<T>();
    return all.size() == 1 &&
           all.front()->gameObject().scene() == &engine::Runtime::Current().scenes().persistent();
}

class ClassicPlayTest : public ClassicSceneTest {
  protected:
    // GameManager is left out on purpose: it belongs to its level and goes when the scene is left.
    void ExpectOneOfEachManager() {
        EXPECT_TRUE(OneSurvivingCopy<Loader>());
        EXPECT_TRUE(OneSurvivingCopy<Logo>());
        EXPECT_TRUE(OneSurvivingCopy<SoundManager>());
        EXPECT_TRUE(OneSurvivingCopy<BallAssets>());
    }
    // The shop's holder of `ball`, whether or not the shop is open.
    static const BallHolder* HolderOf(const std::string& ball) {
        const ShopManager* shop = engine::FindObjectOfType<ShopManager>();
        // Without a shop the loop runs over an empty list of the same type, and the result is
        // null. The list may be a temporary copy, but the returned pointer is to the holder
        // itself, so it outlasts the loop.
        for (const auto& entry : shop ? shop->ballHolders : decltype(shop->ballHolders){}) {
            if (entry && entry->data && entry->data->name() == ball) {
                return entry.get();
            }
        }
        return nullptr;
    }
    static bool Selected(const std::string& ball) {
        const BallHolder* holder = HolderOf(ball);
        return holder && Shown(holder->selected);
    }
    // Both marks are checked, so a holder that shows locked and unlocked at once does not count as
    // owned.
    static bool Owned(const std::string& ball) {
        const BallHolder* holder = HolderOf(ball);
        return holder && Shown(holder->unlocked) && !Shown(holder->locked);
    }
    // Looks at the object's own switch and ignores its parents, which is why the marks can be read
    // while the shop is hidden. An empty handle counts as not shown.
    static bool Shown(const engine::Handle<GameObject>& mark) { return mark && mark->activeSelf(); }
    // Also false when the object or its animator is missing, so the tests pair each false flag
    // with a true one on the same panel.
    static bool AnimatorBool(const char* path, const char* name) {
        const GameObject* go = Ui(path);
        const auto* animator = go ? go->GetComponent<engine::Animator>() : nullptr;
        return animator && animator->GetBool(name);
    }
};

TEST_F(ClassicPlayTest, TheStartSceneOpensTheSavedLevelOnceAndEveryManagerStaysSingle) {
    Launch();
    EXPECT_EQ(ActiveScene(), "ClassicLevel01");
    // Time for the level's loader to act. The two scenes counted are the start scene and the
    // level; opening the level again would make it three.
    Frames(30);
    EXPECT_EQ(scenesOpened(), 2) << "the level's own loader does not open the level again";
    ExpectOneOfEachManager();
    const GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(game->GetGoal(), 9) << "12 balls";
    EXPECT_EQ(TextOf(Ui("Hud/Level")), "Level 1");
    EXPECT_EQ(TextOf(Ui("Hud/Money")), "600$");
    EXPECT_EQ(engine::Find("Course/Goal Box/Counter")->GetComponent<engine::TextMesh>()->text(),
              "9");
    EXPECT_FALSE(SoundManager::Instance()->IsOn()) << "a fresh install starts silent";
    // Ui finds nothing for a hidden object, so being found means being shown. Exactly one of the
    // two sound icons may be up.
    EXPECT_TRUE(Ui("Menu/SoundButton/Off"));
    EXPECT_FALSE(Ui("Menu/SoundButton/On"));
}

TEST_F(ClassicPlayTest, EveryLevelSceneOpensCleanlyWithTheLevelOfItsBuildIndex) {
    const std::vector<std::string>& scenes = runtime->scenes().buildList();
    ASSERT_EQ(scenes.size(), 12u) << "the start scene, ten levels and the one after the last";
    // Starts at 1 because index 0 is the start scene. From there the build index is also the level
    // number, up to 11.
    for (int index = 1; index < static_cast<int>(scenes.size()); ++index) {
        SCOPED_TRACE(scenes[static_cast<std::size_t>(index)]);
        // Opened directly, without the saved level deciding which scene comes up.
        runtime->scenes().OpenNow(scenes[static_cast<std::size_t>(index)]);
        Frames(2);
        const GameManager* game = GameManager::Instance();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->level, index);
        EXPECT_EQ(game->GetGoal(), 9);
        EXPECT_TRUE(Selected("default"));
        // Repeated for each scene, since every one may bring further copies of the managers.
        ExpectOneOfEachManager();
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
}

TEST_F(ClassicPlayTest, ABallIsBoughtTheLevelCarvedAndWonAndTheNextButtonPaysAndGoesOn) {
    Launch();
    Tap("Stage/Canvas/Menu/ShopButton");
    ASSERT_TRUE(Ui("Shop"));
    ASSERT_EQ(Holders().size(), 3u);
    EXPECT_TRUE(Selected("default"));
    ASSERT_TRUE(HolderOf("Stripes"));
    // The ball costs 500, so 600 becomes 100. The purchase is saved under the ball's name followed
    // by "IsUnlocked", and the ball is selected at once.
    Tap(HolderOf("Stripes")->gameObject());
    EXPECT_EQ(TextOf(Ui("Hud/Money")), "100$");
    EXPECT_EQ(PlayerPrefs::GetInt("StripesIsUnlocked"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Selected"), "Stripes");
    EXPECT_TRUE(Selected("Stripes"));
    EXPECT_FALSE(Selected("default"));
    // 100 does not cover the price, so neither the money nor the saved flag may change.
    Tap(HolderOf("Comet")->gameObject());
    EXPECT_EQ(TextOf(Ui("Hud/Money")), "100$") << "500 are needed";
    EXPECT_EQ(PlayerPrefs::GetInt("CometIsUnlocked"), 0);
    Tap("Stage/Canvas/Shop/CloseButton");
    EXPECT_FALSE(Ui("Shop"));
    Tap("Stage/Canvas/Menu/PlayButton");
    const auto* menu = Ui("Menu")->GetComponent<engine::Animator>();
    const auto& calls = menu->calls();
    // The menu is hidden through its animator, so the test looks for the recorded call.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetBool(Show, false)"), calls.end());

    // One straight stroke down the middle, from above to y = -0.6, opens the way for the balls.
    Drag({0.0f, 7.6f}, {0.0f, -0.6f}, 1.2f);
    const Finish* box = engine::FindObjectOfType<Finish>();
    GameManager* game = GameManager::Instance();
    // The balls need time to fall and settle in the box before the win can be judged.
    Seconds(10.0f);
    ASSERT_TRUE(game->won) << box->currentAmount << " balls in the box";
    // Nine is the goal, but more may roll in. The checks below therefore use the actual count and
    // no fixed number.
    EXPECT_GE(box->currentAmount, 9);
    EXPECT_EQ(game->collectedAmount, box->currentAmount);
    EXPECT_TRUE(CameraController::Instance()->finished);
    EXPECT_TRUE(AnimatorBool("GameOver", "Win"));
    EXPECT_FALSE(AnimatorBool("GameOver", "Lose"));
    // Copied now, because the box belongs to this level and is gone after the next button opens
    // another scene.
    const int points = box->currentAmount;
    EXPECT_EQ(TextOf(Ui("GameOver/Points")), "+" + std::to_string(points));
    EXPECT_EQ(TextOf(Ui("GameOver/Completed")), "Level 1 completed!");
    // The next level is saved at the win, before the next button is tapped.
    EXPECT_EQ(PlayerPrefs::GetInt("LastLevel"), 2);

    Tap("Stage/Canvas/GameOver/NextButton");
    EXPECT_EQ(ActiveScene(), "ClassicLevel02");
    // The default of -1 tells "not saved" from a saved 0. With ten balls the sum is 110; paying
    // twice would give 120.
    EXPECT_EQ(PlayerPrefs::GetInt("Money", -1), 100 + points) << "paid once, saved on leaving";
    EXPECT_EQ(TextOf(Ui("Hud/Level")), "Level 2");
    EXPECT_EQ(TextOf(Ui("Hud/Money")), "600$") << "each level scene brings its own wallet";
    EXPECT_TRUE(Selected("Stripes"));
    EXPECT_TRUE(Owned("Stripes"));
    ExpectOneOfEachManager();
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(ClassicPlayTest, AGivenUpLevelShowsTheLosePanelAndRetryReloadsItWithTheNextScenesLogo) {
    PlayerPrefs::SetInt("LastLevel", 2);
    Launch();
    ASSERT_EQ(ActiveScene(), "ClassicLevel02");
    // Handles and not plain pointers, because they turn false when their object is destroyed. The
    // checks after the retry rely on that.
    const engine::Handle<Logo> firstLogo = Logo::instance();
    const engine::Handle<GameManager> givenUp = GameManager::Instance();
    Tap("Stage/Canvas/Hud/GiveUpButton");
    EXPECT_TRUE(givenUp->lost);
    EXPECT_TRUE(AnimatorBool("GameOver", "Lose"));
    EXPECT_FALSE(AnimatorBool("GameOver", "Win"));
    // Counted just before the retry, so the check asks for exactly one more scene whatever was
    // opened earlier.
    const int opened = scenesOpened();

    Tap("Stage/Canvas/GameOver/RetryButton");
    EXPECT_EQ(ActiveScene(), "ClassicLevel02");
    EXPECT_EQ(scenesOpened(), opened + 1);
    // The old manager went with its scene, so the new one starts with `lost` unset.
    EXPECT_FALSE(givenUp);
    EXPECT_FALSE(GameManager::Instance()->lost);
    EXPECT_FALSE(firstLogo) << "the surviving logo made way";
    ASSERT_TRUE(Logo::instance());
    ExpectOneOfEachManager();
    // Giving up and retrying must not move the saved level forward.
    EXPECT_EQ(PlayerPrefs::GetInt("LastLevel"), 2);
}

TEST_F(ClassicPlayTest, ARestartKeepsTheBoughtBallTheSoundSwitchAndTheLevelReached) {
    PlayerPrefs::SetInt("LastLevel", 4);
    // Owning the ball and having it selected are separate entries, so both are written.
    PlayerPrefs::SetInt("CometIsUnlocked", 1);
    PlayerPrefs::SetString("Selected", "Comet");
    Launch();
    // The sound starts off, so a single tap turns it on.
    Tap("Stage/Canvas/Menu/SoundButton");
    EXPECT_TRUE(SoundManager::Instance()->IsOn());
    EXPECT_TRUE(Ui("Menu/SoundButton/On"));

    // Boots again on the same store, so only what was saved can come back.
    Boot(store_);
    Launch();
    EXPECT_EQ(ActiveScene(), "ClassicLevel04");
    EXPECT_TRUE(SoundManager::Instance()->IsOn());
    EXPECT_TRUE(Ui("Menu/SoundButton/On"));
    EXPECT_TRUE(Selected("Comet"));
    EXPECT_TRUE(Owned("Comet"));
    // A ball that was not bought stays locked, which shows the check on Comet does not pass for
    // every ball.
    EXPECT_FALSE(Owned("Stripes"));
}

TEST_F(ClassicPlayTest, PastTheLastLevelTheSceneAfterItOpensAndKeepsOpeningItself) {
    // The build list has twelve scenes with indices 0 to 11, so 12 lies past the end and the last
    // scene opens instead.
    PlayerPrefs::SetInt("LastLevel", 12);
    Launch();
    EXPECT_EQ(ActiveScene(), "ClassicLevel11");
    EXPECT_EQ(TextOf(Ui("Hud/Level")), "Level 11");
    // Reports a win with five balls directly, without playing the level.
    GameManager::Instance()->PlayerWon(5);
    // Level 11 saves 11 + 1 = 12 again, which is why the next button leads back to the same scene.
    EXPECT_EQ(PlayerPrefs::GetInt("LastLevel"), 12);
    Tap("Stage/Canvas/GameOver/NextButton");
    EXPECT_EQ(ActiveScene(), "ClassicLevel11");
    // The level's 600 plus one for each of the five balls.
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 605);
}

}  // namespace
}  // namespace classictest
