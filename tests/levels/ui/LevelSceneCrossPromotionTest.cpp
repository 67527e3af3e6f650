// The cross-promotion module in the level scene against the fake server on 127.0.0.1: a won
// level is reported, the module's entry opens its game list, a promoted game gets installed
// and its reward arrives in the game's wallet once; and the game's hooks on their own.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/TagIDs.h"
#include "cross_promotion/core/AdBridge.h"
#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/network/NetworkConfig.h"
#include "cross_promotion/ui/GameItem.h"
#include "cross_promotion/ui/GetRewardPanel.h"
#include "cross_promotion/ui/RewardItemConfig.h"
#include "cross_promotion/ui/SlideListAppPanel.h"
#include "cross_promotion/ui/UIManager.h"
#include "levels/ui/CoinTweenPanel.h"
#include "levels/ui/GlobalUIManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/UrlOpener.h"
#include "platform/java/FakeAndroid.h"
#include "platform/java/FakeJavaScope.h"
#include "platform/render/ImageFileDecoder.h"
#include "platform/ui/Button.h"
#include "tests/levels/road/LevelSceneTest.h"
#include "tests/support/FakeCrossPromotionServer.h"
#include "tests/support/FramePump.h"
#include "tests/support/LoopbackServer.h"

namespace leveltest {
namespace {

using CrossPromotion::Core::CrossPromotionCore;
using CrossPromotion::UI::RewardItemConfig;
using CrossPromotion::UI::RewardItemType;
using engine::PlayerPrefs;
using testsupport::FakeCrossPromotionServer;

// The game's own wallet, which is separate from the gifts the fake server counts; 0 when nothing
// has been stored.
int Gems() {
    return PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
}

class LevelSceneCrossPromotionTest : public LevelSceneTest {
  protected:
    // The base set-up goes first because it provides the runtime used here. The Java answer and
    // the server addresses are then in place before a test opens the scene, which is when the
    // module starts and begins its requests.
    void SetUp() override {
        LevelSceneTest::SetUp();
        engine::ImageFileDecoder::Install(*runtime);
        // The answer is looked up in the installed set on each call, so a test installs a game
        // simply by inserting its package name.
        java->DefineClass("com.custom.pwAds.Utils")
            .Static("AppInstalledAndLaunchable", [this](engine::java::JavaObject, std::string pkg) {
                return installed.count(pkg) > 0;
            });
        // The run's configuration points at the loopback server, as the runner's option does.
        const auto config =
            engine::Resources::Load<CrossPromotion::Network::NetworkConfig>("Config/NetworkConfig");
        // A fatal failure here makes gtest skip the test body, so no test runs against an
        // unchanged address.
        ASSERT_NE(config, nullptr);
        config->SetBaseUrl(loopback.baseUrl());
        config->SetResourceBaseUrl(loopback.baseUrl() + "/res");
    }
    // Runs frames against the real clock, because answers from the loopback server arrive in real
    // time and not in game time. It stops as soon as the condition holds and returns false after
    // 20 seconds, so callers wrap it in ASSERT_TRUE.
    bool Until(const std::function<bool()>& done) {
        return testsupport::PumpWallClock(*runtime, done, std::chrono::seconds(20)).done;
    }
    // Returns the first open panel that carries a T, or null when there is none. It goes through
    // the module's UIManager, so the scene must be open before it is called.
    template <class T>
    static T* OpenPanel() {
        for (engine::GameObject* panel : CrossPromotion::UI::UIManager::Instance()->OpenPanels()) {
            if (T* typed = panel->GetComponent<T>()) {
                return typed;
            }
        }
        return nullptr;
    }

    // Members are built in this order: the fake server is constructed on top of loopback, so
    // loopback must be declared first.
    testsupport::LoopbackServer loopback;
    FakeCrossPromotionServer server{loopback};
    engine::java::FakeJavaScope java;
    engine::java::FakeAndroid android;
    std::set<std::string> installed;
};

TEST_F(LevelSceneCrossPromotionTest, AWonLevelIsReportedAndAnInstalledGamePaysItsGemsOnce) {
    Open(1);
    CrossPromotionCore* core = CrossPromotionCore::Existing();
    ASSERT_NE(core, nullptr);
    // Play starts only once the module may report and knows its user. A win before that could come
    // too early to be reported.
    ASSERT_TRUE(Until([&] {
        return core->CanReport() && core->UserData() &&
               core->UserData()->id == server.state().userId;
    })) << "the module started up behind its release gate";
    EXPECT_TRUE(PanelShown("CrossPromotion/ListEntryIconButton"));

    PlayScript(engine::TouchScript::Load(std::string(GAME_ASSETS_DIR) + "/touch/level01.json"));
    Seconds(10.0f);
    ASSERT_TRUE(PanelShown("Canvas/SuccessPanel"));
    ASSERT_TRUE(Until([&] { return server.state().levelReports == 1; }));
    EXPECT_FALSE(PanelShown("CrossPromotion/ListEntryIconButton")) << "the finish hides the icon";
    ASSERT_TRUE(PanelShown("CrossPromotion/SlideListEntryButton")) << "and shows the side entry";

    Tap("CrossPromotion/SlideListEntryButton");
    auto* list = OpenPanel<CrossPromotion::UI::SlideListAppPanel>();
    ASSERT_NE(list, nullptr) << "the entry opens the game list";
    // The entries come from the server, so the panel opens first and its two games appear later.
    ASSERT_TRUE(Until([&] { return list->AppGameItems.size() == 2; }));
    auto* alpha = list->AppGameItems[0]->GetComponent<CrossPromotion::UI::GameItem>();
    alpha->gamePlayButton->Click();
    // The click has to reach the server as well as open the store page, and the two are checked
    // separately.
    ASSERT_TRUE(Until([&] { return server.state().clicks.size() == 1; }));
    EXPECT_EQ(runtime->Service<engine::UrlOpener>().opened().size(), 1u);

    // The balance is taken before the game counts as installed, so the difference contains only
    // this reward.
    const int before = Gems();
    installed.insert("com.maker.alpha");
    // From here the module's own install check finds the package and brings up the reward popup;
    // the test does not open it.
    ASSERT_TRUE(Until([&] { return OpenPanel<CrossPromotion::UI::GetRewardPanel>() != nullptr; }));
    Frames(1);
    // The popup is looked up again after the extra frame instead of keeping a pointer from the
    // wait.
    auto* popup = OpenPanel<CrossPromotion::UI::GetRewardPanel>();
    popup->getRewardButton->Click();
    popup->closeButton->Click();
    ASSERT_TRUE(Until([&] { return server.state().gifts.size() == 1; }));
    // The server records the gift first; this second leaves time for the gems to reach the wallet.
    Seconds(1.0f);
    EXPECT_EQ(Gems(), before + 20) << "one special item of the shipped reward, paid once";
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "Add  Coin  GlobalManager"));
}

TEST_F(LevelSceneCrossPromotionTest, OpeningTheLevelSceneAgainKeepsOneModule) {
    Open(1);
    // No level is played, so the report count stays 0 and the wait really ends on the first
    // user/getInfo request, when start-up is well under way.
    ASSERT_TRUE(Until([&] {
        return server.state().levelReports == 0 &&
               loopback.requestCount(FakeCrossPromotionServer::Path("user/getInfo")) >= 1;
    }));
    runtime->scenes().OpenNow("MyMainScene");
    Frames(3);
    // The condition is never true, so this runs for the full 300 ms of real time and gives a
    // second module the chance to log in and be counted.
    testsupport::PumpWallClock(
        *runtime, [] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(engine::FindObjectsOfType<CrossPromotion::UI::UIManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<CrossPromotionCore>().size(), 1u);
    EXPECT_EQ(loopback.requestCount(FakeCrossPromotionServer::Path("user/login")), 1u)
        << "the module logged in once";
}

// The hooks without the scene: the gem grant and the reward turned into gems.
class GlobalUIManagerTest : public LevelRoadTest {
  protected:
    // AdBridge keeps its hooks in static state. It is cleared before the manager is created,
    // because creation is what lends the gem grant, and again in TearDown so that the grant does
    // not reach the next test.
    void SetUp() override {
        CrossPromotion::AdBridge::ResetForTests();
        hooks = Make("GlobalUIManager")->AddComponent<GlobalUIManager>();
    }
    void TearDown() override {
        CrossPromotion::AdBridge::ResetForTests();
        LevelRoadTest::TearDown();
    }
    GlobalUIManager* hooks = nullptr;
};

TEST_F(GlobalUIManagerTest, SpecialItemsPayTwentyGemsEachThroughTheCounter) {
    int paid = 0;
    // This handler takes the place of the gem counter and only adds up what it is told to pay.
    hooks->addCoin += [&](int gems) { paid += gems; };
    const RewardItemConfig special(nullptr, "5", RewardItemType::SpecialItem, "");
    const RewardItemConfig coin(nullptr, "100", RewardItemType::Coin, "");
    // Worked through: 20 + 0 + 20 = 40. The shown amounts "5" and "100" play no part, and the two
    // log lines match the two special items.
    hooks->HandleGetReward({special, coin, special});
    EXPECT_EQ(paid, 40) << "20 a special item, whatever it shows; coins give nothing";
    EXPECT_EQ(log.count(engine::LogLevel::Info), 2u);

    hooks->addCoin.Clear();
    // Rewards travel only through addCoin, so without a subscriber nothing is stored. The lent
    // grant in the next test differs: it credits the store itself.
    hooks->HandleGetReward({special});  // no gem counter in the scene
    EXPECT_EQ(Gems(), 0);
}

TEST_F(GlobalUIManagerTest, TheLentGemGrantCreditsTheStoreWithoutACounter) {
    // A negative amount is ignored, so the grant cannot be used to spend gems.
    CrossPromotion::AdBridge::AddDiamonds(-5);
    EXPECT_EQ(Gems(), 0);
    CrossPromotion::AdBridge::AddDiamonds(30);
    EXPECT_EQ(Gems(), 30);
}

TEST_F(GlobalUIManagerTest, StartingJoinsTheRewardHookUntilTheSceneEnds) {
    // The reward hook is joined in the manager's start step, which needs one frame to run.
    Frames(1);
    CrossPromotionCore* core = CrossPromotionCore::Existing();
    ASSERT_NE(core, nullptr) << "asked for when the scene starts";
    EXPECT_TRUE(core->OnGetReward.HasSubscribers());
    // The core remains after the manager is gone, so a subscription left behind would point at a
    // destroyed object.
    engine::Runtime::Current().DestroyImmediate(hooks->gameObject());
    EXPECT_FALSE(core->OnGetReward.HasSubscribers()) << "the module outlives the scene";
}

}  // namespace
}  // namespace leveltest
