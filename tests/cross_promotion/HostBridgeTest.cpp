// The host bridge, the release gate, the module's utilities and its network configuration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cross_promotion/CrossPromotionTypes.h"
#include "cross_promotion/core/AdBridge.h"
#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/core/DelayPromotion.h"
#include "cross_promotion/core/UtilsManager.h"
#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/network/NetworkConfig.h"
#include "cross_promotion/ui/UIManager.h"
#include "platform/engine/FakeWallClock.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScopedWallClock.h"
#include "platform/engine/UrlOpener.h"
#include "platform/engine/World.h"
#include "tests/cross_promotion/CrossPromotionNetTest.h"

namespace cptest {
namespace {

using CrossPromotion::AdBridge;
using CrossPromotion::DelayPromotion;
using CrossPromotion::Core::CrossPromotionCore;
using CrossPromotion::Network::NetworkConfig;
using CrossPromotion::Network::NetworkEnvironment;
using CrossPromotion::Utils::InputCheckType;
using CrossPromotion::Utils::UtilsManager;

// Drives the code that touches the host game: the ad and gem hooks, the gate that holds the module
// back until its release time, the input and link rules, and the network configuration. The hook
// tests swap providers in AdBridge's static state and judge the outcome by counters and captured
// log lines, so the fixture clears that state after each test. The gate tests build a scene whose
// module root is switched off, set a fake clock, pump real frames and take the requests reaching
// the loopback server as the sign that the module started.
class AdBridgeTest : public enginetest::EngineTest {
  protected:
    engine::LogCapture log;
    void TearDown() override {
        // The providers are static and would outlive the test, along with references to its
        // locals; a provider left in place would also break the next test's check that none is
        // configured.
        AdBridge::ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(AdBridgeTest, TheRewardedAdRunsTheActionOnlyThroughAProvider) {
    int paid = 0;
    // Without a provider the action is dropped, not kept for later: the total of 1 after the next
    // request would be 2 if this one had been queued.
    AdBridge::RequestRewardAd([&] { ++paid; });
    EXPECT_FALSE(AdBridge::IsConfigured());
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Warning,
                            "[CrossPromotion] 未配置激励广告提供者，已忽略本次请求。"));
    AdBridge::ConfigureShowRewardAd([](AdBridge::Action onSuccess) { onSuccess(); });
    EXPECT_TRUE(AdBridge::IsConfigured());
    AdBridge::RequestRewardAd([&] { ++paid; });
    EXPECT_EQ(paid, 1);
    // This provider throws before it calls onSuccess. The bridge catches the exception and logs
    // its text, so the caller sees no throw and the count stays at 1.
    AdBridge::ConfigureShowRewardAd([](AdBridge::Action) { throw std::runtime_error("no fill"); });
    AdBridge::RequestRewardAd([&] { ++paid; });
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Error, "[CrossPromotion] 调用激励广告失败: no fill"));
    // An empty function takes the provider away again.
    AdBridge::ConfigureShowRewardAd({});
    EXPECT_FALSE(AdBridge::IsConfigured());
}

TEST_F(AdBridgeTest, GemGrantsGoToTheLastProvider) {
    // Amounts of zero or less are dropped silently, without even the missing-provider warning that
    // the 1000 below produces.
    AdBridge::AddDiamonds(0);
    AdBridge::AddDiamonds(-5);
    EXPECT_EQ(log.count(), 0u);
    AdBridge::AddDiamonds(1000);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Warning,
                            "[CrossPromotion] 未配置加钻提供者，忽略本次请求: +1000"));
    std::vector<std::string> grants;
    // Configuring again replaces the provider instead of adding one, so the 20 gems are granted
    // once, by the second.
    AdBridge::ConfigureAddDiamonds([&](int n) { grants.push_back("first " + std::to_string(n)); });
    AdBridge::ConfigureAddDiamonds([&](int n) { grants.push_back("second " + std::to_string(n)); });
    AdBridge::AddDiamonds(20);
    EXPECT_EQ(grants, std::vector<std::string>{"second 20"});
    AdBridge::ConfigureAddDiamonds([](int) { throw std::runtime_error("wallet"); });
    AdBridge::AddDiamonds(1);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Error, "[CrossPromotion] 加钻失败: wallet"));
}

// The scene's module root starts switched off; the game's hooks ask for the module's
// components before the gate opens.
class ReleaseGateTest : public CrossPromotionNetTest {
  protected:
    // Null until MakeScene runs; afterwards the switched-off module root that the gate is to
    // switch on.
    engine::GameObject* root = nullptr;

    // Sets the clock before any object exists, so the gate reads the intended time. The gate sits
    // on an object of its own that stays switched on, and reaches the module through its
    // crosspromotion field.
    void MakeScene(std::int64_t nowUnixSeconds) {
        clock->SetUnixSeconds(nowUnixSeconds);
        root = engine::GameObject::Create("CrossPromotion");
        root->SetActive(false);
        root->AddComponent<CrossPromotion::Network::HttpManager>()->_networkConfig = config;
        root->AddComponent<CrossPromotion::Network::HttpHandler>();
        root->AddComponent<CrossPromotion::UI::UIManager>();
        root->AddComponent<CrossPromotionCore>();
        engine::GameObject::Create("DelayPromotion")
            ->AddComponent<DelayPromotion>()
            ->crosspromotion = root;
    }
    // Counts the cores under all scene roots. The `true` includes inactive objects, without which
    // a module still held back by the gate would count as zero.
    std::size_t Cores() const {
        std::size_t count = 0;
        runtime->ForEachRoot([&](engine::GameObject& object) {
            count += object.GetComponentsInChildren<CrossPromotionCore>(true).size();
        });
        return count;
    }

    // Must stay declared before `installed`: members are initialised in declaration order, and the
    // scoped installer is built from this pointer.
    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>();
    engine::ScopedWallClock installed{clock};
};

TEST_F(ReleaseGateTest, AfterTheReleaseTheModuleStartsOnceWithItsOwnComponents) {
    // One second past the release is the first whole second that opens the gate; the next test
    // shows that the release second itself does not.
    MakeScene(DelayPromotion::kReleaseUnixSeconds + 1);
    // The level scene's hooks, before the gate's Start.
    auto* widgets = CrossPromotion::UI::UIManager::Instance();
    // Both lookups happen while the root is off, so they have to find inactive components. The
    // object names checked below show that they returned the scene's own ones.
    auto* handler = CrossPromotion::Network::HttpHandler::Instance();
    EXPECT_EQ(widgets->gameObject().name(), "CrossPromotion");
    EXPECT_EQ(handler->gameObject().name(), "CrossPromotion");
    engine::Forget(handler->ReportLevel());  // gated: nothing is sent
    EXPECT_EQ(loopback.requestCount(), 0u);

    ASSERT_TRUE(testsupport::PumpWallClock(*runtime, [&] {
                    return loopback.requestCount(FakeCrossPromotionServer::Path("user/getInfo")) >=
                           1;
                }).done);
    // The wait above ends with the first user request; these extra frames give a second start-up
    // time to show itself as a doubled region or login request.
    PumpFor(200ms);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(Cores(), 1u);
    EXPECT_EQ(loopback.requestCount(FakeCrossPromotionServer::Path("areaInfo/appInfo")), 1u);
    EXPECT_EQ(loopback.requestCount(FakeCrossPromotionServer::Path("user/login")), 1u);
    EXPECT_TRUE(
        log.hasLine(engine::LogLevel::Info,
                    "New TimeStamp" + std::to_string(DelayPromotion::kReleaseUnixSeconds + 1)));
}

TEST_F(ReleaseGateTest, AtOrBeforeTheReleaseTheModuleStaysOff) {
    MakeScene(DelayPromotion::kReleaseUnixSeconds);
    // Using the widgets and asking for the core must neither switch the root on nor create another
    // core.
    CrossPromotion::UI::UIManager::Instance()->SetCPTypeVisibility(CrossPromotionShowType::FLOAT,
                                                                   false);
    CrossPromotionCore::Instance();
    // Something that should not happen cannot be awaited, so the test runs frames for a fixed span
    // and then checks that nothing was sent.
    PumpFor(300ms);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(Cores(), 1u);  // asking made no second module
    EXPECT_EQ(loopback.requestCount(), 0u);
}

TEST(UtilsManagerTest, ProfileFieldsFollowTheirRules) {
    struct Case {
        InputCheckType type;
        const char* input;
        bool valid;
    };
    // Phone numbers may start with "+", but not with 0, and take no spaces or dashes; one digit is
    // too short and sixteen are too many. An email needs a single "@", a dot in the domain and no
    // space. The None type accepts any of these texts that is not blank.
    const Case cases[] = {
        {InputCheckType::Phone, "123456789", true},
        {InputCheckType::Phone, "+123456789", true},
        {InputCheckType::Phone, "0123456789", false},
        {InputCheckType::Phone, "1", false},
        {InputCheckType::Phone, "1234567890123456", false},
        {InputCheckType::Phone, "123 456 789", false},
        {InputCheckType::Phone, "123-456-789", false},
        {InputCheckType::Email, "ann@example.test", true},
        {InputCheckType::Email, "ann@example", false},
        {InputCheckType::Email, "ann@ex@ample.test", false},
        {InputCheckType::Email, "an n@example.test", false},
        {InputCheckType::None, "anything", true},
        {InputCheckType::None, "   ", false},
        {InputCheckType::Email, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtilsManager::IsValidInput(c.type, c.input), c.valid) << c.input;
    }
}

TEST_F(AdBridgeTest, OnlyWebAndStoreLinksAreOpened) {
    UtilsManager::OpenOutSideWebURL("https://games.example.test/alpha");
    UtilsManager::OpenOutSideWebURL("market://details?id=com.maker.alpha");
    UtilsManager::OpenOutSideWebURL("intent://scan#Intent;scheme=zxing;end");
    UtilsManager::OpenOutSideWebURL("file:///sdcard/secret");
    UtilsManager::OpenOutSideWebURL("javascript:alert(1)");
    UtilsManager::OpenOutSideMarketUrl("com.maker.alpha");
    // "&" and "=" are percent-encoded to %26 and %3D, so the whole text stays the value of `id`
    // and cannot add a second query parameter.
    UtilsManager::OpenOutSideMarketUrl("com.maker&referrer=evil");
    EXPECT_EQ(runtime->Service<engine::UrlOpener>().opened(),
              (std::vector<std::string>{"https://games.example.test/alpha",
                                        "market://details?id=com.maker.alpha",
                                        "market://details?id=com.maker.alpha",
                                        "market://details?id=com.maker%26referrer%3Devil"}));
    // One warning for each refused link: intent, file and javascript.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 3u);
    EXPECT_EQ(UtilsManager::GetGamePlayUrl("com.a_b"), "market://details?id=com.a_b");
}

TEST(NetworkConfigTest, EnvironmentsValidationAndPaths) {
    NetworkConfig config;
    // A blank address in the chosen environment falls back to the placeholder.
    config._testingConfig.baseUrl = "";
    config.SetEnvironment(NetworkEnvironment::Testing);
    EXPECT_EQ(config.BaseUrl(), NetworkConfig::kPlaceholderBaseUrl);
    config._testingConfig.baseUrl = "https://testing.example.test/";
    EXPECT_EQ(config.BaseUrl(), "https://testing.example.test/");
    EXPECT_EQ(config.GetApiBasePath(), "https://testing.example.test/api/tulvar/data/analysis");
    // A value set by cast ends up on the production settings: the resource address read back is
    // the one stored there on the next line.
    config.SetEnvironment(static_cast<NetworkEnvironment>(7));
    config._productionConfig.resourceBaseUrl = "https://res.example.test";
    EXPECT_EQ(config.ResourceBaseUrl(), "https://res.example.test");
    config.SetCacheEnabled(false);
    EXPECT_FALSE(config.EnableApiResponseCache());

    struct Case {
        std::string baseUrl;
        int timeout;
        int retries;
        const char* message;
    };
    // The first four rows break one rule each. The last shows that zero retries is valid, while a
    // time-out of zero is not.
    const Case cases[] = {
        {"", 30, 3, "基础URL不能为空"},
        {"api.example.test", 30, 3, "基础URL格式无效"},
        {"https://api.example.test", 0, 3, "请求超时时间必须大于0"},
        {"https://api.example.test", 30, -1, "重试次数不能为负数"},
        {"https://api.example.test", 30, 0, ""},
    };
    for (const Case& c : cases) {
        NetworkConfig checked;
        checked.SetBaseUrl(c.baseUrl);
        checked._requestTimeoutSeconds = c.timeout;
        checked._maxRetryCount = c.retries;
        // The text set beforehand shows that ValidateConfig overwrites the message on success too,
        // leaving it empty.
        std::string message = "stale";
        EXPECT_EQ(checked.ValidateConfig(message), std::string(c.message).empty()) << c.baseUrl;
        EXPECT_EQ(message, c.message);
    }
}

TEST(NetworkConfigTest, TheShippedConfigurationHasNoAddressAndNoAnswerCache) {
    // This test has no fixture, so it registers the types itself and builds a runtime on the
    // game's real assets folder before loading.
    RegisterCrossPromotionTypes();
    engine::RuntimeOptions options;
    options.assetsDir = GAME_ASSETS_DIR;
    engine::Runtime runtime(options);
    const auto config = engine::Resources::Load<NetworkConfig>("Config/NetworkConfig");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->BaseUrl(), "");
    EXPECT_EQ(config->ResourceBaseUrl(), "");
    EXPECT_EQ(config->ApiEntryUrl(), "/api/tulvar/data/analysis/");
    EXPECT_FALSE(config->EnableApiResponseCache());
    EXPECT_TRUE(config->EnableImageResourceCache());
    EXPECT_TRUE(config->DefaultHeaders().empty());
}

}  // namespace
}  // namespace cptest
