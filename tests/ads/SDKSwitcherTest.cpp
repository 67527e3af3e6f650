/*
 * Checks how the switcher turns a remote A/B assignment into one running ad network. Each test
 * builds a scene with both managers disabled, sets an assignment on analytics(), fires the
 * remote-config event, pumps frames and then reads BaseAdsManager::INSTANCE(). That order matters:
 * the assignment has to be in place when the event fires, and the frames have to run afterwards
 * because the switch happens on the main thread. The target test id lives in the deployment
 * settings, which the fixture fills before a scene exists.
 */
#include "ads/SDKSwitcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "tests/ads/AdNetworkTest.h"

namespace adstest {
namespace {

constexpr const char* kTargetTest = "5f2a9c0b7d1e4a6b8c3d9e0f";

class SDKSwitcherTest : public AdNetworkTest {
  protected:
    SDKSwitcherTest() {
        engine::DeploymentSettings::Set(std::string(engine::DeploymentSettings::kAbTestTargetId),
                                        kTargetTest);
    }

    // The start-up scene's set-up: the switcher with both managers, disabled, below it, and
    // the icon ad's object.
    void BuildScene() {
        engine::GameObject* root = Make("SDKSwitcher");
        engine::GameObject* maxObject = Make("MAXAdsManager");
        maxObject->SetParent(root);
        engine::GameObject* bridgeObject = Make("OverseasAdsManager");
        bridgeObject->SetParent(root);
        mediationManager = maxObject->AddComponent<MAXAdsManager>();
        // Disabled straight away, so that no network is in use until the switcher enables one; the
        // rows that pick none rely on both managers still being disabled at the end.
        mediationManager->setEnabled(false);
        bridgeManager = bridgeObject->AddComponent<OverseasAdsManager>();
        bridgeManager->setEnabled(false);
        icon = Make("RavoIcon");
        switcher = root->AddComponent<SDKSwitcher>();
        // The fields are filled after the component exists. That is early enough, because they are
        // read when an event is handled, as the test that empties one after BuildScene() shows.
        switcher->icon = icon;
        switcher->maxAdsManager = mediationManager;
        switcher->overSeasAdsManager = bridgeManager;
    }

    // Handles turn false once their object is destroyed, so a test can ask whether a manager is
    // gone without touching a dangling pointer.
    engine::Handle<MAXAdsManager> mediationManager;
    engine::Handle<OverseasAdsManager> bridgeManager;
    engine::Handle<engine::GameObject> icon;
    engine::Handle<SDKSwitcher> switcher;
};

enum class Network { Mediation, Bridge, None };

// testId and variant are the assignment, the other members the expected result. Without a
// dimension the custom dimension must stay unset, and an empty log text means no further line is
// looked for.
struct RowCase {
    const char* label;
    const char* testId;
    const char* variant;
    Network runs;
    std::optional<bool> iconShown;  // none: untouched
    std::optional<const char*> dimension;
    const char* log;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.label;
}

class SwitcherRowsTest : public SDKSwitcherTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SwitcherRowsTest, TheABRowPicksOneNetworkAndDestroysTheOther) {
    const RowCase& c = GetParam();
    BuildScene();
    // A row that shows the icon starts with it hidden and the other way round, so a switcher that
    // leaves the icon alone fails. Without an expectation value_or(true) starts it hidden, and
    // iconBefore holds the state that must survive.
    icon->SetActive(!c.iconShown.value_or(true));  // the opposite of what the row shows
    const bool iconBefore = icon->activeSelf();
    analytics().SetABTest(c.testId, c.variant);
    analytics().FireRemoteConfigsUpdated();
    Frames(2);

    EXPECT_EQ(switcher->abTestingId, c.testId);
    EXPECT_EQ(switcher->abTestingVariantId, c.variant);
    EXPECT_EQ(icon->activeSelf(), c.iconShown.value_or(iconBefore));
    EXPECT_EQ(analytics().customDimension01(),
              c.dimension ? std::optional<std::string>(*c.dimension) : std::nullopt);
    EXPECT_TRUE(
        log.hasLine(engine::LogLevel::Info, std::string(" Remote abTestingId ") + c.testId));
    // Looks at the first character, so a row without an extra line needs an empty text here, not a
    // null pointer.
    if (*c.log) {
        EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, c.log));
    }
    switch (c.runs) {
        case Network::Mediation:
            EXPECT_EQ(&BaseAdsManager::INSTANCE(), mediationManager.get());
            EXPECT_FALSE(bridgeManager) << "the loser's component is destroyed";
            // The key has to be the first thing the mediation SDK is given; the recorded text
            // holds its length only.
            EXPECT_EQ(mediation().CallTexts().front(), "SetSdkKey(<31 characters>)");
            break;
        case Network::Bridge:
            EXPECT_EQ(&BaseAdsManager::INSTANCE(), bridgeManager.get());
            EXPECT_FALSE(mediationManager);
            EXPECT_TRUE(bridge.initProxy()) << "the bridge started";
            break;
        case Network::None:
            // INSTANCE() can be called with no network chosen. What it returns then answers false
            // to IsAdNetwork(), which is how callers tell the two states apart.
            EXPECT_FALSE(BaseAdsManager::INSTANCE().IsAdNetwork());
            // An ASSERT, because the next two lines dereference both handles.
            ASSERT_TRUE(mediationManager && bridgeManager) << "both stay, both disabled";
            EXPECT_FALSE(mediationManager->enabled());
            EXPECT_FALSE(bridgeManager->enabled());
            break;
    }
}

// Under the target test "1" picks the bridge and "ctrl" mediation. The match is exact, so "CTRL"
// and "1 " pick nothing and leave icon and dimension alone. Under a different test the variant
// does not count: other_test_variant_1 also has "1" and still ends on mediation.
INSTANTIATE_TEST_SUITE_P(
    ABTable, SwitcherRowsTest,
    ::testing::Values(RowCase{"target_variant_1", kTargetTest, "1", Network::Bridge, true,
                              "RAVOSeas", "test Ravo"},
                      RowCase{"target_control", kTargetTest, "ctrl", Network::Mediation, false,
                              "MAX", "test MAX"},
                      RowCase{"target_other_variant", kTargetTest, "2", Network::None, std::nullopt,
                              std::nullopt, ""},
                      RowCase{"target_variant_case_differs", kTargetTest, "CTRL", Network::None,
                              std::nullopt, std::nullopt, ""},
                      RowCase{"target_variant_with_blank", kTargetTest, "1 ", Network::None,
                              std::nullopt, std::nullopt, ""},
                      RowCase{"other_test_variant_1", "0a0a0a0a0a0a0a0a0a0a0a0a", "1",
                              Network::Mediation, false, "MAX", "Remote  Not TargetId"},
                      RowCase{"no_test", "", "", Network::Mediation, false, "MAX",
                              "Remote  Not TargetId"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SDKSwitcherTest, ADeploymentWithoutATestIdPutsEveryDeviceOnTheMediationNetwork) {
    // Removes the target that the constructor set, so no assignment can match it. Variant "1"
    // would start the bridge under the target test, but here it ends on mediation.
    engine::DeploymentSettings::Reset();
    BuildScene();
    analytics().SetABTest("", "1");
    analytics().FireRemoteConfigsUpdated();
    Frames(2);
    EXPECT_EQ(&BaseAdsManager::INSTANCE(), mediationManager.get());
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "Remote  Not TargetId"));
}

TEST_F(SDKSwitcherTest, TheFirstEventThatPicksANetworkDecidesAndTheEventMayComeFromAnyThread) {
    BuildScene();
    // An event that picks no network does not use up the decision. Variant "2" leaves it open, the
    // following "1" settles it on the bridge, and the final "ctrl" comes too late.
    analytics().SetABTest(kTargetTest, "2");
    analytics().FireRemoteConfigsUpdated();
    Frames(1);
    EXPECT_FALSE(BaseAdsManager::INSTANCE().IsAdNetwork()) << "an unknown variant picks none";

    analytics().SetABTest(kTargetTest, "1");
    // join() makes sure the event call has returned before the check, so the managers still being
    // there shows that the work was handed to the main thread, not merely that it was slow.
    std::jthread([this] { analytics().FireRemoteConfigsUpdated(); }).join();
    EXPECT_TRUE(mediationManager && bridgeManager) << "nothing changes off the main thread";
    Frames(2);
    EXPECT_EQ(&BaseAdsManager::INSTANCE(), bridgeManager.get());

    analytics().SetABTest(kTargetTest, "ctrl");
    analytics().FireRemoteConfigsUpdated();
    Frames(2);
    EXPECT_EQ(&BaseAdsManager::INSTANCE(), bridgeManager.get()) << "a later event is ignored";
    EXPECT_EQ(analytics().customDimension01(), std::optional<std::string>("RAVOSeas"));
}

TEST_F(SDKSwitcherTest, ASecondAfterItsCreationItLogsTheAssignmentAndItSurvivesSceneLoads) {
    BuildScene();
    analytics().SetABTest(kTargetTest, "ctrl");
    analytics().FireRemoteConfigsUpdated();
    // The frames have to cover the second after the creation. The lines expected below lack the
    // "Remote" of the line logged when the event arrives.
    Frames(61);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, std::string("abTestingId ") + kTargetTest));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "abTestingVariantId ctrl"));
    EXPECT_EQ(switcher->gameObject().scene(), &runtime->persistentScene());
}

TEST_F(SDKSwitcherTest, AnEmptyManagerFieldStopsTheRowThere) {
    BuildScene();
    // In the "ctrl" row the bridge is the loser. With its field empty the dimension is already set
    // but mediation is never enabled, which pins the order: dimension first, then the loser, then
    // the winner.
    switcher->overSeasAdsManager.reset();
    analytics().SetABTest(kTargetTest, "ctrl");
    analytics().FireRemoteConfigsUpdated();
    Frames(2);
    EXPECT_EQ(analytics().customDimension01(), std::optional<std::string>("MAX"));
    EXPECT_FALSE(BaseAdsManager::INSTANCE().IsAdNetwork()) << "the row stopped before enabling";
    EXPECT_TRUE(mediationManager);
}

}  // namespace
}  // namespace adstest
