// The skin list asset and its holder: one entry in use at a time, the data wipe that relocks
// every skin but the first and puts it on, and the holder that outlives the scene it came with.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "core/ResetAllScriptableObject.h"
#include "levels/ui/BallSkinInfo.h"
#include "levels/ui/BallSkinManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneSystem.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// Loads the shared skin list in SetUp and then drives it three ways: by setting marks directly,
// through its own setters, and through a wipe component built from JSON. InUse scans the marks
// itself, so a test sees duplicates that UsingBallSkinID, which gives a single index, cannot show.
// The shipped assets must be in place before the list is loaded. The wipe and holder tests then
// depend on a later load by the same key giving the very same object.
class BallSkinInfoTest : public LevelRoadTest {
  protected:
    void SetUp() override {
        UseShippedAssets();
        info = engine::Resources::Load<BallSkinInfo>("BallSkinInfo");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null list.
        ASSERT_NE(info, nullptr);
    }
    // Positions count from 0 and come in rising order, so the result can be compared with a plain
    // vector; empty means nothing is marked.
    std::vector<int> InUse() const {
        std::vector<int> using_;
        for (std::size_t i = 0; i < info->ballSkinList.size(); ++i) {
            if (info->ballSkinList[i].isUsing) {
                using_.push_back(static_cast<int>(i));
            }
        }
        return using_;
    }

    std::shared_ptr<BallSkinInfo> info;
};

TEST_F(BallSkinInfoTest, TheShippedListHoldsNineSkinsWithTheFirstOwnedAndInUse) {
    ASSERT_EQ(info->ballSkinList.size(), 9u);
    EXPECT_TRUE(info->ballSkinList[0].isUnlocked);
    EXPECT_EQ(InUse(), std::vector<int>{0});
    EXPECT_EQ(info->UsingBallSkinID(), 0);
}

TEST_F(BallSkinInfoTest, SettingTheSkinInUseClearsEveryOtherMark) {
    // Entry 0 is already in use as shipped, so this makes two marks. A setter that cleared just
    // the first mark it found would leave {3, 5}.
    info->ballSkinList[3].isUsing = true;
    info->SetUsingBallSkinID(5);
    EXPECT_EQ(info->UsingBallSkinID(), 5);
    EXPECT_EQ(InUse(), std::vector<int>{5});
    info->ResetAllBall();
    EXPECT_TRUE(InUse().empty());
}

TEST_F(BallSkinInfoTest, AfterClearAllDataSkinsOneAndUpAreLockedAndSkinZeroIsInUse) {
    // The wipe's button as a scene would have it, naming the skin list among its data assets.
    const auto reset = engine::SceneLoader::LoadObject(nlohmann::json::parse(R"({
      "name": "Reset", "components": [
        {"type": "ResetAllScriptableObject", "fields": {"dataAssets": ["BallSkinInfo"]}}]})"),
                                                       "reset.json");
    auto* wipe = reset->GetComponent<ResetAllScriptableObject>();
    ASSERT_EQ(wipe->dataAssets.size(), 1u);
    EXPECT_EQ(wipe->dataAssets[0].get(), info.get()) << "the one shared list";
    // Every skin is owned and number 6 is in use before the wipe, so the locked skins and the
    // return to 0 can come only from ClearAllData.
    for (auto& skin : info->ballSkinList) {
        skin.isUnlocked = true;
    }
    info->SetUsingBallSkinID(6);
    engine::PlayerPrefs::SetInt("Skin7isUnlock", 1);

    wipe->ClearAllData();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Skin7isUnlock"));
    EXPECT_EQ(info->UsingBallSkinID(), 0);
    EXPECT_EQ(InUse(), std::vector<int>{0});
    EXPECT_TRUE(info->ballSkinList[0].isUnlocked);
    for (std::size_t i = 1; i < info->ballSkinList.size(); ++i) {
        EXPECT_FALSE(info->ballSkinList[i].isUnlocked) << i;
    }
}

TEST_F(BallSkinInfoTest, AnUnknownDataAssetKeyIsRefused) {
    EXPECT_THROW(engine::SceneLoader::LoadObject(nlohmann::json::parse(R"({
      "name": "Reset", "components": [
        {"type": "ResetAllScriptableObject", "fields": {"dataAssets": ["NoSuchList"]}}]})"),
                                                 "reset.json"),
                 engine::AssetError);
}

TEST_F(BallSkinInfoTest, TheHolderSurvivesSceneLoads) {
    engine::SceneSystem& scenes = runtime->scenes();
    scenes.RegisterScene("Level", [] {
        std::vector<std::unique_ptr<GameObject>> roots;
        auto holder = GameObject::CreateDetached("BallSkinManager");
        holder->AddComponent<BallSkinManager>()->ballSkinInfo =
            engine::Resources::Load<BallSkinInfo>("BallSkinInfo");
        roots.push_back(std::move(holder));
        return roots;
    });
    // Park has no roots, so a holder found after the load must be the one that Level made.
    scenes.RegisterScene("Park", [] { return std::vector<std::unique_ptr<GameObject>>{}; });
    scenes.OpenNow("Level");
    Frames(1);
    // A handle can be tested again after the load, where a raw pointer could not tell whether its
    // object was destroyed.
    const engine::Handle<BallSkinManager> holder = BallSkinManager::Instance();
    ASSERT_TRUE(holder);
    engine::SceneManager::LoadScene("Park");
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Park");
    ASSERT_TRUE(holder) << "kept across the load";
    EXPECT_EQ(BallSkinManager::Instance(), holder.get());
    EXPECT_EQ(holder->ballSkinInfo, info);
}

}  // namespace
}  // namespace leveltest
