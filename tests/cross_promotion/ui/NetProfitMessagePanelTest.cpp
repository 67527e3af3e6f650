// The points pages' popup as shipped: each mode's sections and buttons, the advertisement
// button through the host's rewarded-ad hook, switching an open popup, and the manager's
// handling of its template.
#include <memory>

#include "cross_promotion/core/AdBridge.h"
#include "cross_promotion/ui/NetProfitMessagePanel.h"
#include "cross_promotion/ui/UIItem.h"
#include "platform/engine/Resources.h"
#include "tests/cross_promotion/ui/ModuleCanvasTest.h"

namespace cptest {
namespace {

using CrossPromotion::AdBridge;
using CrossPromotion::NetProfitMessagePanel;
using ShowType = NetProfitMessagePanel::ShowType;

const std::string kWindow = "Window/";

class NetProfitMessagePanelTest : public ModuleCanvasTest {
  protected:
    // Show takes no manager argument, so one has to exist before a test opens a popup. Later calls
    // to Manager return this same instance.
    void SetUp() override { Manager(); }

    // Opens a new popup on every call. The reference is good only until the popup is destroyed, so
    // tests that go on to close it keep a handle as well.
    NetProfitMessagePanel& Open(ShowType type, const NetProfitMessagePanel::Options& options = {}) {
        NetProfitMessagePanel* popup = NetProfitMessagePanel::Show(type, options);
        EXPECT_NE(popup, nullptr);
        Frames(1);  // started: the close button is bound
        return *popup;
    }
    // A popup counts as closed once its destruction is requested, even if the object still exists,
    // and also when the handle has become empty.
    static bool Open(const engine::Handle<NetProfitMessagePanel>& popup) {
        return popup && !popup->gameObject().isDestroyRequested();
    }
    // Tests visibility in the hierarchy, so a section below a hidden parent counts as hidden. A
    // name absent from the template fails the test.
    static bool Section(const NetProfitMessagePanel& popup, const std::string& name) {
        return Shown(popup.gameObject(), kWindow + name);
    }
};

TEST_F(NetProfitMessagePanelTest, EachModeShowsItsSectionAndBindsItsOkButton) {
    struct Case {
        ShowType type;
        bool buyConfirm, rules, soldOut, confirmText, adButton, okCloses;
    };
    // AdWatchConfirm is the one row where the advertisement button replaces the OK text.
    // AdRewardGet is absent here and is reached through Configure in the next test.
    const Case cases[] = {
        {ShowType::BuyConfirm, true, false, false, true, false, false},
        {ShowType::AdWatchConfirm, false, false, false, false, true, false},
        {ShowType::RuleDescription, false, true, false, true, false, false},
        {ShowType::NonProductInfo, false, false, true, true, false, true},
        {ShowType::BuyResult, true, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The callback holds this counter by reference, so the popup must be closed before the
        // iteration ends. Both paths below see to that.
        int confirmed = 0;
        NetProfitMessagePanel::Options options;
        options.onConfirm = [&] { ++confirmed; };
        NetProfitMessagePanel& popup = Open(c.type, options);
        // Pressing OK destroys the popup in some modes, after which the reference must not be
        // touched. The handle can still be asked.
        const engine::Handle<NetProfitMessagePanel> held(&popup);
        EXPECT_EQ(popup.currentType(), c.type);
        EXPECT_FALSE(Section(popup, "RewardItem")) << "no points to show";
        EXPECT_EQ(Section(popup, "BuyConfirmTxt"), c.buyConfirm);
        EXPECT_EQ(Section(popup, "RuleDescription"), c.rules);
        EXPECT_EQ(Section(popup, "NonProductInfo"), c.soldOut);
        EXPECT_TRUE(Section(popup, "OkButton"));
        EXPECT_EQ(Section(popup, "OkButton/OkText"), c.confirmText);
        EXPECT_EQ(Section(popup, "OkButton/AdWatchButton"), c.adButton);

        Press(popup.gameObject(), kWindow + "OkButton");
        Frames(1);
        // These two modes run the callback and leave the popup open. NonProductInfo and BuyResult
        // close without running it, and AdWatchConfirm does neither.
        const bool confirms = c.type == ShowType::BuyConfirm || c.type == ShowType::RuleDescription;
        EXPECT_EQ(confirmed, confirms ? 1 : 0);
        EXPECT_EQ(Open(held), !c.okCloses);
        // Popups that OK left open are closed by their own button, which also shows that it works
        // in those modes. This is what lets the list of open panels end up empty.
        if (Open(held)) {
            Press(popup.gameObject(), kWindow + "CloseButton");
            Frames(1);
            EXPECT_FALSE(Open(held));
        }
    }
    EXPECT_TRUE(Manager().OpenPanels().empty());
}

TEST_F(NetProfitMessagePanelTest, TheAdvertisementButtonAsksTheHostAndCountsUp) {
    AdBridge::Action granted;
    // The handler only stores the success callback, so the test decides when the advertisement
    // counts as watched.
    AdBridge::ConfigureShowRewardAd(
        AdBridge::ShowRewardAdHandler([&](AdBridge::Action onSuccess) { granted = onSuccess; }));
    int watched = 0;
    NetProfitMessagePanel::Options options;
    options.rewardCoins = 50;
    // One of three watched gives the text "1/3" checked below.
    options.adWatchedTimes = 1;
    options.adNeedTimes = 3;
    options.onWatchAd = [&] { ++watched; };
    NetProfitMessagePanel& popup = Open(ShowType::AdWatchConfirm, options);
    const engine::Handle<NetProfitMessagePanel> held(&popup);
    const engine::GameObject& root = popup.gameObject();
    EXPECT_TRUE(Section(popup, "RewardItem"));
    EXPECT_EQ(TextOf(root, kWindow + "RewardItem/RewardCount"), "50");
    EXPECT_EQ(TextOf(root, kWindow + "OkButton/AdWatchButton/AdWatchedTimes"), "1/3");

    // AdWatchButton sits below OkButton in the tree, so the two presses are tested apart: only the
    // inner one may reach the host.
    Press(root, kWindow + "OkButton");
    EXPECT_FALSE(granted) << "OK itself asks for nothing";
    Press(root, kWindow + "OkButton/AdWatchButton");
    ASSERT_TRUE(granted);
    EXPECT_FALSE(popup.adWatchButton()->interactable()) << "locked while the ad shows";
    Press(root, kWindow + "OkButton/AdWatchButton");
    // Neither the request nor the second press on the locked button counts as a watched
    // advertisement. Only the host's grant runs onWatchAd, and it also unlocks the button.
    EXPECT_EQ(watched, 0);
    granted();
    EXPECT_EQ(watched, 1);
    EXPECT_TRUE(popup.adWatchButton()->interactable());

    // With no needed total the label shows the watched count alone, "2" and not "2/0".
    popup.UpdateAdWatchTimes(2, 0);
    EXPECT_EQ(TextOf(root, kWindow + "OkButton/AdWatchButton/AdWatchedTimes"), "2");

    // The last needed advertisement: the same popup announces the box.
    popup.Configure(ShowType::AdRewardGet);
    EXPECT_TRUE(Section(popup, "RewardItem")) << "keeps the points it showed";
    EXPECT_EQ(TextOf(root, kWindow + "RewardItem/RewardCount"), "50");
    EXPECT_TRUE(Section(popup, "OkButton/OkText"));
    EXPECT_FALSE(Section(popup, "OkButton/AdWatchButton"));
    // In this mode OK closes the popup, unlike in AdWatchConfirm, where the earlier press left it
    // open.
    Press(root, kWindow + "OkButton");
    Frames(1);
    EXPECT_FALSE(Open(held));
}

TEST_F(NetProfitMessagePanelTest, WithoutAnAdProviderTheButtonStaysLockedAndNothingRuns) {
    int watched = 0;
    NetProfitMessagePanel::Options options;
    options.onWatchAd = [&] { ++watched; };
    // The fixture resets AdBridge before each test, so no handler from another test can answer
    // here.
    NetProfitMessagePanel& popup = Open(ShowType::AdWatchConfirm, options);
    Press(popup.gameObject(), kWindow + "OkButton/AdWatchButton");
    // The press locks the button and only a grant would unlock it; with no provider that grant
    // never comes.
    EXPECT_FALSE(popup.adWatchButton()->interactable());
    EXPECT_EQ(watched, 0);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Warning,
                            "[CrossPromotion] 未配置激励广告提供者，已忽略本次请求。"));
}

TEST_F(NetProfitMessagePanelTest, AGrantAfterThePopupClosedRunsNothing) {
    AdBridge::Action granted;
    AdBridge::ConfigureShowRewardAd(
        AdBridge::ShowRewardAdHandler([&](AdBridge::Action onSuccess) { granted = onSuccess; }));
    int watched = 0;
    NetProfitMessagePanel::Options options;
    options.onWatchAd = [&] { ++watched; };
    NetProfitMessagePanel& popup = Open(ShowType::AdWatchConfirm, options);
    Press(popup.gameObject(), kWindow + "OkButton/AdWatchButton");
    // The stored callback outlives the popup. It has to notice that the popup is gone instead of
    // reaching into a destroyed object.
    popup.ClosePanel();
    Frames(1);
    granted();
    EXPECT_EQ(watched, 0);
}

TEST_F(NetProfitMessagePanelTest, AnUnknownModeBindsNothingButTheCloseButton) {
    int confirmed = 0;
    NetProfitMessagePanel::Options options;
    options.onConfirm = [&] { ++confirmed; };
    // The value 7 stands for no known mode. A callback is supplied all the same, to show that OK
    // does not fall back to running it.
    NetProfitMessagePanel& popup = Open(static_cast<ShowType>(7), options);
    const engine::Handle<NetProfitMessagePanel> held(&popup);
    Press(popup.gameObject(), kWindow + "OkButton");
    Frames(1);
    EXPECT_TRUE(Open(held));
    EXPECT_EQ(confirmed, 0);
    Press(popup.gameObject(), kWindow + "CloseButton");
    Frames(1);
    EXPECT_FALSE(Open(held));
}

TEST_F(NetProfitMessagePanelTest, TheResultMessageGoesIntoTheConfirmText) {
    NetProfitMessagePanel& popup = Open(ShowType::BuyResult);
    // BuyResult shares the BuyConfirmTxt section with BuyConfirm, so the message replaces the text
    // of that section.
    popup.SetBuyResultMessage("Successful redemption");
    EXPECT_EQ(TextOf(popup.gameObject(), kWindow + "BuyConfirmTxt"), "Successful redemption");
}

TEST_F(NetProfitMessagePanelTest, EachShowOpensANewPopupFromOneLoadedTemplate) {
    NetProfitMessagePanel& first = Open(ShowType::BuyConfirm);
    NetProfitMessagePanel& second = Open(ShowType::BuyResult);
    const engine::Handle<NetProfitMessagePanel> held(&second);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(Manager().OpenPanels().size(), 2u);
    // LoadedPanels counts templates while OpenPanels counts instances, so two popups of one kind
    // give 1 and 2.
    EXPECT_EQ(Manager().LoadedPanels.size(), 1u);
    EXPECT_EQ(first.gameObject().transform().parent(), &Manager().mianCanvasRootRect->transform());

    // A popup destroyed behind the manager's back is skipped, not destroyed twice.
    engine::Runtime::Current().DestroyImmediate(first.gameObject());
    // The count drops at once, with no frame run in between. The reference to the first popup is
    // dead from here on.
    EXPECT_EQ(Manager().OpenPanels().size(), 1u);
    // Switching closes the remaining popup and opens another of the same kind. The count stays at
    // one, but the old handle reports closed.
    Manager().PanelSwitch(UIPanelName::NetProfitMessagePanel);
    Frames(1);
    EXPECT_FALSE(Open(held));
    EXPECT_EQ(Manager().OpenPanels().size(), 1u);
}

// Derives from the plain engine fixture and never loads the shipped assets, so only templates
// registered inside the test can be found.
class MissingTemplateTest : public enginetest::EngineTest {};

TEST_F(MissingTemplateTest, AMissingOrWrongTemplateGivesNoPanelAndKeepsNothingOpen) {
    RegisterPlatformTypes();
    RegisterCrossPromotionTypes();
    engine::LogCapture log;
    // The manager gets no canvas root here, and the plain panel further down still opens.
    auto* manager = Make("Manager")->AddComponent<CrossPromotion::UI::UIManager>();
    EXPECT_EQ(manager->OpenPanel(UIPanelName::GetRewardPanel, false), nullptr);
    EXPECT_EQ(manager->OpenPanel(static_cast<UIPanelName>(42), false), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Prefab/UIPanel/GetRewardPanel"));

    auto plain = engine::GameObject::CreateDetached("NotAPopup");
    // A bare UIItem is enough for the manager to open the panel. Show then finds no popup
    // component on it and returns null, while the panel stays open.
    plain->AddComponent<CrossPromotion::UI::UIItem>();
    engine::Resources::RegisterTemplate("Prefab/UIPanel/NetProfitMessagePanel", std::move(plain));
    EXPECT_EQ(NetProfitMessagePanel::Show(ShowType::BuyConfirm), nullptr);
    EXPECT_EQ(manager->OpenPanels().size(), 1u) << "the plain panel is open, but no popup";

    auto bare = engine::GameObject::CreateDetached("NoItem");
    engine::Resources::RegisterTemplate("Prefab/UIPanel/BannerListAppPanel", std::move(bare));
    // This template lacks even a UIItem, so the manager rejects it. The frame below gives the
    // discarded instance time to be destroyed before the search by name.
    EXPECT_EQ(manager->OpenPanel(UIPanelName::BannerListAppPanel, true), nullptr);
    Frames(1);
    EXPECT_EQ(manager->OpenPanels().size(), 1u);
    EXPECT_EQ(engine::Find("NoItem"), nullptr);
}

}  // namespace
}  // namespace cptest
