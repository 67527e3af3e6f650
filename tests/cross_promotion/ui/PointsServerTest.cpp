// The points pages against the fake server over real HTTP: the header's layouts and its
// points counting up, and the box row by levels and by advertisements, with a report the
// server did not take never announcing the box.
#include <string>
#include <vector>

#include "cross_promotion/ui/HeaderController.h"
#include "cross_promotion/ui/ListAppPanel.h"
#include "cross_promotion/ui/NetProfitMessagePanel.h"
#include "cross_promotion/ui/NetProfit_MainProgress.h"
#include "cross_promotion/ui/PanelLayoutController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/cross_promotion/ui/PanelServerTest.h"

namespace cptest {
namespace {

using namespace std::chrono_literals;
using CrossPromotion::AdBridge;
using CrossPromotion::NetProfit_MainProgress;
using CrossPromotion::NetProfitMessagePanel;
using CrossPromotion::Core::CrossPromotionCore;
using CrossPromotion::UI::ListAppPanel;
using CrossPromotion::UI::PanelLayoutController;

// Ends with a slash so that child names can be appended directly.
const std::string kRow = "Content/MainLayout/BoxRow/";

// Adds the box row to the module fixture. The usual order is Boxes to set the counters, AdsPay if
// advertisements matter, StartModule, then OpenPoints; later changes to the counters need a
// refresh of the row before they can be seen.
class PointsServerTest : public PanelServerTest {
  protected:
    // The list panel with its box row drawn from the server's counters.
    engine::GameObject& OpenPoints() {
        // Presses a widget on the module's root, so StartModule must have run. It returns once the
        // row holds an answer from the server, and it leaves row pointing into the panel just
        // opened.
        Press(*root, "ListEntryIconButton");
        ListAppPanel* panel = Open<ListAppPanel>();
        EXPECT_NE(panel, nullptr);
        row = panel->GetComponentInChildren<NetProfit_MainProgress>();
        EXPECT_TRUE(Until([&] { return row->currentInfo().has_value(); }));
        return panel->gameObject();
    }
    void Boxes(int opened, int games, int needGames, int ads, int needAds, bool finished = false) {
        // This changes the server's state and nothing on screen; an open row shows it after its
        // next fetch. The rewards grow by ten per box, so the box with index 2 pays 30.
        server.Update([=](FakeCrossPromotionServer::State& s) {
            s.openBoxTimes = opened;
            s.nextBoxGameTimes = games;
            s.nextBoxNeedGameTimes = needGames;
            s.nextBoxAdTimes = ads;
            s.nextBoxNeedAdTimes = needAds;
            s.isFinished = finished;
            s.integrals = {10, 20, 30, 40, 50};
        });
    }
    std::string Box(int i, const std::string& part = "") const {
        // Indices start at zero: Box(2, "Progress") gives
        // "Content/MainLayout/BoxRow/Box2/Progress", and without a part the path ends at the box
        // itself.
        return kRow + "Box" + std::to_string(i) + (part.empty() ? "" : "/" + part);
    }
    float Slider(const engine::GameObject& panel) const {
        return Get<engine::Slider>(panel, kRow + "Slider").value();
    }
    bool Grey(const engine::GameObject& panel, int i) const {
        // An opened box is recognised by this exact tint on its main picture.
        return Get<engine::Image>(panel, Box(i, "MainDisplay")).color() ==
               engine::Color{0.4f, 0.4f, 0.4f, 1.0f};
    }
    // A rewarded-ad provider that pays at once.
    void AdsPay() {
        // The reward callback runs inside the show call, so adsShown has already risen when the
        // press that asked for the advertisement returns.
        AdBridge::ConfigureShowRewardAd(
            AdBridge::ShowRewardAdHandler([this](AdBridge::Action onSuccess) {
                ++adsShown;
                onSuccess();
            }));
    }

    // Watches the advertisement that would complete box 2; the popup must keep offering it.
    void ExpectCounterOnly() {
        // Expects the caller to have set box 2 to all levels passed and one of two advertisements
        // watched, with AdsPay and StartModule already called. It then checks that a paid
        // advertisement without an accepted report changes neither the popup's type nor its
        // counter.
        engine::GameObject& panel = OpenPoints();
        Press(panel, Box(2));
        NetProfitMessagePanel* popup = Open<NetProfitMessagePanel>();
        ASSERT_NE(popup, nullptr);
        Frames(1);
        Press(popup->gameObject(), "Window/OkButton/AdWatchButton");
        EXPECT_EQ(adsShown, 1);
        // The advertisement has been paid by now, but the box stays locked until the report is
        // settled. Waiting for the button to come back therefore marks the end of the attempt,
        // whatever its outcome.
        EXPECT_FALSE(Get<engine::Button>(panel, Box(2)).enabled()) << "locked while reporting";
        ASSERT_TRUE(Until([&] { return Get<engine::Button>(panel, Box(2)).enabled(); }));
        EXPECT_EQ(popup->currentType(), NetProfitMessagePanel::ShowType::AdWatchConfirm);
        // The popup shows the server's count: one advertisement was recorded before, and the one
        // just watched was not, so the text stays at 1/2 and does not run ahead to 2/2.
        EXPECT_EQ(TextOf(popup->gameObject(), "Window/OkButton/AdWatchButton/AdWatchedTimes"),
                  "1/2");
        EXPECT_EQ(server.state().adReports, 0);
    }

    // Set by OpenPoints and belongs to the open panel, so it has to be fetched again after the
    // panel is closed.
    NetProfit_MainProgress* row = nullptr;
    int adsShown = 0;
};

// Follows the points from 120 to 150 and then walks through the three layouts. The label is
// checked apart from the stored total because it lags behind while it counts.
TEST_F(PointsServerTest, TheHeaderFollowsTheLayoutsAndCountsThePointsUp) {
    server.Update([](FakeCrossPromotionServer::State& s) { s.points = 120; });
    CrossPromotionCore& core = StartModule();
    engine::GameObject& panel = OpenPoints();
    auto& label = Get<engine::Text>(panel, "Content/Header/Integral/IntegralText");
    ASSERT_TRUE(Until([&] { return label.text() == "120"; }));
    EXPECT_EQ(TextOf(panel, "Content/Header/HeaderText"), "More Games");

    server.Update([](FakeCrossPromotionServer::State& s) { s.points = 150; });
    // Changing the server's state does not tell the client, so a fetch is started by hand. Its
    // task is dropped, and the wait below watches for the result.
    row->RefreshUserBoxInfo().Forget();
    ASSERT_TRUE(Until([&] { return core.UserData()->integral == 150; }));
    // The stored total is already 150 here while the label is still counting. At 0.2 seconds it
    // must lie strictly between the two values, and after 0.25 more, 0.45 in all, it must have
    // arrived.
    Seconds(0.2f);
    const int midway = std::stoi(label.text());
    EXPECT_GT(midway, 120);
    EXPECT_LT(midway, 150);
    Seconds(0.25f);
    EXPECT_EQ(label.text(), "150");

    Press(panel, "Content/MainLayout/GotoShopButton");
    EXPECT_EQ(TextOf(panel, "Content/Header/HeaderText"), "Game Store");
    EXPECT_TRUE(Shown(panel, "Content/ShopLayout"));
    const auto& header = Get<CrossPromotion::UI::HeaderController>(panel, "Content/Header");
    // The header button shows where it leads: the info picture while the shop is open, and the
    // shop picture while the personal page is open.
    EXPECT_EQ(Get<engine::Image>(panel, "Content/Header/GotoButton").sprite(), header.infoSprite);
    Press(panel, "Content/Header/GotoButton");
    EXPECT_EQ(TextOf(panel, "Content/Header/HeaderText"), "Personal Center");
    EXPECT_EQ(Get<engine::Image>(panel, "Content/Header/GotoButton").sprite(), header.shopSprite);
    // Back retraces the path one layout at a time, from the personal page to the shop and from
    // there to the main layout.
    Press(panel, "Content/Header/BackButton");
    EXPECT_EQ(TextOf(panel, "Content/Header/HeaderText"), "Game Store");
    Press(panel, "Content/Header/BackButton");
    EXPECT_EQ(TextOf(panel, "Content/Header/HeaderText"), "More Games");
    EXPECT_TRUE(Shown(panel, "Content/MainLayout"));
}

// Opens the panel afresh for each set of counters and compares every box, the current box's
// counter and the slider with the expected drawing.
TEST_F(PointsServerTest, TheBoxRowDrawsWhatTheServerCounts) {
    struct Case {
        int opened, games, needGames, ads, needAds;
        bool finished;
        const char* current;  // the current box's counter ("" when every box is open)
        bool adIcon, light;
        float slider;
    };
    // Each box is worth a fifth of the slider and passed levels fill the current fifth: two opened
    // boxes and 1 of 3 levels give 0.4 + 0.0667 = 0.4667. With all levels passed the fifth is
    // full, 0.6, and advertisements do not move it. Zero needed levels count as passed, so one
    // opened box gives 0.4. A watched count above the need is capped, 5 of 2 reading 2/2. Both the
    // finished flag and five opened boxes fill the slider to 1.
    const Case cases[] = {
        {2, 1, 3, 0, 2, false, "1/3", false, false, 2.0f / 5 + (1.0f / 3) / 5},
        {2, 3, 3, 1, 2, false, "1/2", true, true, 0.6f},
        {2, 3, 3, 5, 2, false, "2/2", true, false, 0.6f},
        {1, 0, 0, 0, 1, false, "0/1", true, true, 0.4f},
        {2, 0, 3, 0, 2, true, "", false, false, 1.0f},
        {5, 0, 3, 0, 2, false, "", false, false, 1.0f},
    };
    StartModule();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opened " << c.opened << ", levels " << c.games << "/"
                                        << c.needGames << ", ads " << c.ads << "/" << c.needAds);
        // The counters are set before the panel opens, so its first answer already carries this
        // case's numbers.
        Boxes(c.opened, c.games, c.needGames, c.ads, c.needAds, c.finished);
        engine::GameObject& panel = OpenPoints();
        // An empty counter stands for a row with every box open. That covers the finished case,
        // where the server's own count is still 2.
        const int opened = std::string(c.current).empty() ? 5 : c.opened;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Grey(panel, i), i < opened) << "box " << i;
            EXPECT_EQ(Shown(panel, Box(i, "UnlockedIcon")), i < opened) << "box " << i;
            EXPECT_EQ(Shown(panel, Box(i, "Progress")), i == c.opened && opened < 5) << i;
            // The highlight belongs to the current box when its levels are done and advertisements
            // are still missing, so it is off at 1 of 3 levels and also once the needed
            // advertisements are reached.
            EXPECT_EQ(Shown(panel, Box(i, "UnlockBG")), c.light && i == c.opened) << i;
            // Boxes not yet open stay tappable, even those beyond the current one, because a tap
            // explains what is missing.
            EXPECT_EQ(Get<engine::Button>(panel, Box(i)).enabled(), i >= opened) << i;
        }
        if (opened < 5) {
            EXPECT_EQ(TextOf(panel, Box(c.opened, "Progress/Count")), c.current);
            EXPECT_EQ(Get<engine::Image>(panel, Box(c.opened, "Progress/Icon")).sprite(),
                      c.adIcon ? row->adIcon : row->levelUnlockIcon);
        }
        EXPECT_NEAR(Slider(panel), c.slider, 1e-4f);
        // Closing and running a frame lets this panel go before the next case opens its own and
        // reads a new row.
        Press(panel, "Content/CloseButton");
        Frames(1);
    }
}

// Checks both kinds of hint and the popup. The hints use the counters of the current box, even
// though the box tapped is a later one.
TEST_F(PointsServerTest, TapsExplainWhatIsMissingOrOfferTheAdvertisement) {
    Boxes(2, 1, 3, 0, 2);
    StartModule();
    engine::GameObject& panel = OpenPoints();
    // Box 2 is the current one with 1 of 3 levels passed. Tapping box 3 reports those numbers and
    // opens no popup.
    Press(panel, Box(3));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info,
                            "[NetProfit_MainProgress] 请先通关至 3 次（当前 1 次）"));
    EXPECT_EQ(Open<NetProfitMessagePanel>(), nullptr);
    // Comparing the number of log lines before and after the press shows that an opened box gives
    // no hint at all.
    const std::size_t lines = log.count();
    Press(panel, Box(0));
    EXPECT_EQ(log.count(), lines) << "an opened box's button is off";

    Boxes(2, 3, 3, 1, 2);
    row->RefreshUserBoxInfo().Forget();
    // The advertisement count goes from 0 to 1 with this change, so seeing 1 proves that the new
    // answer has arrived and that the next tap is judged by it.
    ASSERT_TRUE(Until([&] { return row->currentInfo()->nextBoxAdTimes == 1; }));
    Press(panel, Box(2));
    NetProfitMessagePanel* popup = Open<NetProfitMessagePanel>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentType(), NetProfitMessagePanel::ShowType::AdWatchConfirm);
    EXPECT_EQ(TextOf(popup->gameObject(), "Window/RewardItem/RewardCount"), "30") << "box 2's";
    EXPECT_EQ(TextOf(popup->gameObject(), "Window/OkButton/AdWatchButton/AdWatchedTimes"), "1/2");
    // With the levels done, the same tap on box 3 now asks for advertisements, 2 needed and 1
    // watched.
    Press(panel, Box(3));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info,
                            "[NetProfit_MainProgress] 请观看广告至 2 次（当前 1 次）"));
}

// Watches two advertisements in a row. The first is counted by the fake server's usual handler and
// the second by a route that also opens the box, so the popup must change after the second one
// alone.
TEST_F(PointsServerTest, WatchingTheLastAdvertisementAnnouncesTheBox) {
    Boxes(2, 3, 3, 0, 2);
    AdsPay();
    StartModule();
    engine::GameObject& panel = OpenPoints();
    Press(panel, Box(2));
    NetProfitMessagePanel* popup = Open<NetProfitMessagePanel>();
    ASSERT_NE(popup, nullptr);
    Frames(1);
    const std::string counter = "Window/OkButton/AdWatchButton/AdWatchedTimes";
    Press(popup->gameObject(), "Window/OkButton/AdWatchButton");
    ASSERT_TRUE(Until([&] { return TextOf(popup->gameObject(), counter) == "1/2"; }));
    EXPECT_EQ(server.state().adReports, 1);
    EXPECT_EQ(popup->currentType(), NetProfitMessagePanel::ShowType::AdWatchConfirm);
    // The box is unlocked again when the first report is settled, so the second advertisement
    // starts from a finished state.
    EXPECT_TRUE(Until([&] { return Get<engine::Button>(panel, Box(2)).enabled(); }));

    // The server opens the box with the second advertisement.
    loopback.Route("POST", FakeCrossPromotionServer::Path("userBox/ad"),
                   [this](const testsupport::RecordedRequest&) {
                       // This route takes the place of the usual handler, so it has to raise
                       // adReports itself. The needed counts are left alone, which is why box 3
                       // starts at 0 of 3 levels below.
                       server.Update([](FakeCrossPromotionServer::State& s) {
                           ++s.adReports;
                           s.openBoxTimes = 3;
                           s.nextBoxGameTimes = 0;
                           s.nextBoxAdTimes = 0;
                       });
                       // The answer carries no counters; the new ones are found in the server's
                       // state alone.
                       return testsupport::ScriptedAnswer::Json(R"({"code":200,"object":null})");
                   });
    Press(popup->gameObject(), "Window/OkButton/AdWatchButton");
    // The type changes after the report has been answered, so it is awaited and not read straight
    // after the press.
    ASSERT_TRUE(Until(
        [&] { return popup->currentType() == NetProfitMessagePanel::ShowType::AdRewardGet; }));
    EXPECT_EQ(adsShown, 2);
    EXPECT_TRUE(Until([&] { return Grey(panel, 2); })) << "box 2 drawn opened";
    EXPECT_EQ(TextOf(panel, Box(3, "Progress/Count")), "0/3");
    // In the reward state the outer button is pressed, not the watch button inside it, and it
    // closes the popup.
    Press(popup->gameObject(), "Window/OkButton");
    Frames(1);
    EXPECT_EQ(Open<NetProfitMessagePanel>(), nullptr);
}

TEST_F(PointsServerTest, AFailedReportOnlyUpdatesTheCounter) {
    loopback.Route("POST", FakeCrossPromotionServer::Path("userBox/ad"),
                   [](const testsupport::RecordedRequest&) {
                       // The refusal comes from the route itself and never touches the server's
                       // state, so adReports stays at 0 as the shared check expects.
                       return testsupport::ScriptedAnswer::Status(400);
                   });
    Boxes(2, 3, 3, 1, 2);
    AdsPay();
    StartModule();
    ExpectCounterOnly();
}

TEST_F(PointsServerTest, AReportThatMayNotBeSentOnlyUpdatesTheCounter) {
    Boxes(2, 3, 3, 1, 2);
    // Set before start-up, since CanReport is asked as soon as the module has started. The
    // advertisement is still shown and paid; what is missing is the report.
    server.Update([](FakeCrossPromotionServer::State& s) { s.areaStatus = 1; });
    AdsPay();
    EXPECT_FALSE(StartModule().CanReport());
    ExpectCounterOnly();
}

}  // namespace
}  // namespace cptest
