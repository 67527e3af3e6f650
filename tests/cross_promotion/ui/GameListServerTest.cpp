// The entry widgets and the game lists against the fake server over real HTTP: widgets by
// region, the entry badge and icon, the list with its pictures and its 60 s refresh, and the
// road from a tap through the install watch to one paid reward.
#include <memory>
#include <string>
#include <vector>

#include "cross_promotion/ui/GameItem.h"
#include "cross_promotion/ui/GetRewardPanel.h"
#include "cross_promotion/ui/IconEntry.h"
#include "cross_promotion/ui/ListAppPanel.h"
#include "cross_promotion/ui/RewardItemConfig.h"
#include "cross_promotion/ui/SlideListAppPanel.h"
#include "platform/engine/Json.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "tests/cross_promotion/ui/PanelServerTest.h"

namespace cptest {
namespace {

using namespace std::chrono_literals;
using CrossPromotion::Archive::ArchiveManager;
using CrossPromotion::Core::CrossPromotionCore;
using CrossPromotion::UI::GameItem;
using CrossPromotion::UI::GetRewardPanel;
using CrossPromotion::UI::IconEntry;
using CrossPromotion::UI::ListAppPanel;
using CrossPromotion::UI::RewardItemConfig;
using CrossPromotion::UI::RewardItemType;
using CrossPromotion::UI::UIManager;

// Plays the part of a user and of the server around the entry widgets and game lists. A test first
// shapes the server's state or answers, then starts the module, presses buttons under `root` and
// waits with Until for what the HTTP answers bring about. Where nothing is supposed to happen
// there is no event to wait for, so PumpFor lets a fixed time pass instead. Adding a package to
// `installed` stands for the user finishing an installation, which the module's watch then
// notices; the reward that follows is counted in `gems`.
class GameListServerTest : public PanelServerTest {
  protected:
    // Finds hidden widgets as well as visible ones, which the visibility checks depend on.
    engine::GameObject& Widget(const std::string& name) { return At(*root, name); }
    // The named widget must carry an IconEntry, since the result is dereferenced at once.
    IconEntry& Entry(const std::string& name) { return *Widget(name).GetComponent<IconEntry>(); }

    // The list panel opened by the entry icon, once its cells are made.
    ListAppPanel& OpenList(std::size_t cells = 2) {
        // The panel exists as soon as the button is pressed, but its cells are made after the
        // server has answered, hence the wait. `cells` must be the exact number of games served:
        // with one game and the default of 2 the wait would run out.
        Press(*root, "ListEntryIconButton");
        ListAppPanel* panel = Open<ListAppPanel>();
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_NE(panel, nullptr);
        EXPECT_TRUE(Until([&] { return panel->AppGameItems.size() == cells; }));
        return *panel;
    }
    // A refresh makes the cells anew, so a reference obtained here must not be used after one. An
    // index past the end throws from at().
    static GameItem& Cell(const ListAppPanel& panel, std::size_t index) {
        return *panel.AppGameItems.at(index)->GetComponent<GameItem>();
    }
    // Gems the way the game pays them: 20 for each special item received.
    void CountGems(CrossPromotionCore& core) {
        // Needs the started core, and has to be connected before the reward is paid. Items of
        // other types add 0, so one reward with a single special item gives 20, and a double
        // payment would show as 40.
        core.OnGetReward += [this](const std::vector<RewardItemConfig>& items) {
            for (const RewardItemConfig& item : items) {
                gems += item.itemType == RewardItemType::SpecialItem ? 20 : 0;
            }
        };
    }
    // Replaces the list answer for the rest of the test. `games` goes into the response as it
    // stands, so it must be a complete JSON array; the handler keeps its own copy because it runs
    // long after this call has returned.
    void ServeGames(const std::string& games) {
        loopback.Route(
            "GET", FakeCrossPromotionServer::Path("gameInfo/list"),
            [games](const testsupport::RecordedRequest&) {
                return testsupport::ScriptedAnswer::Json("{\"code\":200,\"object\":" + games + "}");
            });
    }

    // GoogleTest makes a new fixture object for each test, so the count starts at 0.
    int gems = 0;
};

// Starts the module without waiting for the region decision, to catch the moment before it. A
// visibility request made then is dropped and not replayed later, so the game has to ask again
// once CanShow is true.
TEST_F(GameListServerTest, TheWidgetsWaitForTheRegionAndFollowTheGameOnceItAllows) {
    CrossPromotionCore& core = StartModule(false);
    UIManager& widgets = *UIManager::Instance();
    widgets.SetCPTypeVisibility(CrossPromotionShowType::BANNER, true);
    EXPECT_FALSE(Widget("BannerListDisplay").activeSelf()) << "dropped before the decision";
    // From here on requests count. The list entry shows without having been asked for, because the
    // scene has it switched on.
    ASSERT_TRUE(Until([&] { return core.CanShow(); }));
    EXPECT_TRUE(Widget("ListEntryIconButton").activeSelf()) << "as the scene left it";
    EXPECT_FALSE(Widget("SlideListEntryButton").activeSelf());

    widgets.SetCPTypeVisibility(CrossPromotionShowType::BANNER, true);
    EXPECT_TRUE(Widget("BannerListDisplay").activeSelf());
    // 5 matches no widget, so a request to hide it must leave the visible banner alone.
    widgets.SetCPTypeVisibility(static_cast<CrossPromotionShowType>(5), false);
    EXPECT_TRUE(Widget("BannerListDisplay").activeSelf()) << "no widget of that type";
    // FLOAT governs the list entry icon and SIDEBAR the slide list button. Swapping both states at
    // once shows that neither call touches the other's widget.
    widgets.SetCPTypeVisibility(CrossPromotionShowType::FLOAT, false);
    widgets.SetCPTypeVisibility(CrossPromotionShowType::SIDEBAR, true);
    EXPECT_FALSE(Widget("ListEntryIconButton").activeSelf());
    EXPECT_TRUE(Widget("SlideListEntryButton").activeSelf());
}

TEST_F(GameListServerTest, AClosedRegionHidesEveryWidget) {
    // Set before the start, since the region is decided while the module starts.
    server.Update([](FakeCrossPromotionServer::State& s) { s.areaStatus = 2; });
    CrossPromotionCore& core = StartModule();
    EXPECT_FALSE(core.CanShow());
    // The list entry is on in the scene, so finding it off proves that a refusal actively hides
    // widgets instead of leaving them as they were.
    for (const char* widget :
         {"ListEntryIconButton", "SlideListEntryButton", "BannerListDisplay"}) {
        EXPECT_FALSE(Widget(widget).activeSelf()) << widget;
    }
    // A closed region also outranks later requests from the game.
    UIManager::Instance()->SetCPTypeVisibility(CrossPromotionShowType::FLOAT, true);
    EXPECT_FALSE(Widget("ListEntryIconButton").activeSelf());
}

// The badge shows when enough levels are done and advertisements are still missing. Traced here: 2
// of 3 levels, off; 3 of 3 levels with 0 of 2 advertisements, on; 2 of 2 advertisements, off.
TEST_F(GameListServerTest, TheBadgeWobblesWhileABoxWaitsForAdvertisements) {
    server.Update([](FakeCrossPromotionServer::State& s) {
        s.nextBoxNeedGameTimes = 3;
        s.nextBoxGameTimes = 2;
        s.nextBoxNeedAdTimes = 2;
    });
    StartModule();
    IconEntry& entry = Entry("ListEntryIconButton");
    // A fixed wait, so that the first box information has time to arrive; checking at once would
    // pass before anything was known.
    PumpFor(300ms);
    EXPECT_FALSE(entry.badgeShown()) << "2 of 3 levels";
    EXPECT_FALSE(Shown(*root, "ListEntryIconButton/RedDot"));

    // A won level's report refreshes the badge: 3 of 3 levels, 0 of 2 advertisements.
    engine::Task<bool> report = CrossPromotion::Network::HttpHandler::Instance()->ReportLevel();
    // The level report is all the test sends; the entry picks up the new state without being
    // called directly.
    ASSERT_TRUE(Until([&] { return entry.badgeShown(); }));
    EXPECT_TRUE(Shown(*root, "ListEntryIconButton/RedDot"));
    EXPECT_TRUE(entry.isShaking());
    PumpFor(150ms);
    const float tilt = Widget("ListEntryIconButton").transform().localEulerAngles().z;
    // The lower bound proves that the icon moves at all, and the extra 0.01 absorbs floating-point
    // rounding at the peak.
    EXPECT_TRUE(tilt > 0.0f && tilt <= 6.01f) << "tilts up to 6 degrees: " << tilt;

    // The slide-list button moves up and down instead.
    UIManager::Instance()->SetCPTypeVisibility(CrossPromotionShowType::SIDEBAR, true);
    // This button was hidden until now and still shows the badge, so an entry that appears late
    // catches up with the current state.
    IconEntry& slide = Entry("SlideListEntryButton");
    ASSERT_TRUE(Until([&] { return slide.badgeShown(); }));
    PumpFor(150ms);
    // Measured from the position the entry remembered, since the button need not rest at 0.
    const float lift = Widget("SlideListEntryButton").transform().localPosition().y -
                       slide.originalLocalPosition().y;
    EXPECT_TRUE(lift > 0.0f && lift <= 6.01f) << lift;
    EXPECT_FLOAT_EQ(Widget("SlideListEntryButton").transform().localEulerAngles().z, 0.0f);

    // Any successful read of the box information applies the rule: 2 of 2 watched is off.
    server.Update([](FakeCrossPromotionServer::State& s) { s.nextBoxAdTimes = 2; });
    engine::Task<std::optional<UserBoxInfo>> read =
        CrossPromotion::Network::HttpHandler::Instance()->GetUserBoxInfo();
    // One read of the box information reaches both entries: the slide button's badge is checked
    // below without a second request.
    ASSERT_TRUE(Until([&] { return !entry.badgeShown(); }));
    EXPECT_FALSE(entry.isShaking());
    // Stopping has to restore the exact resting pose. A tilt left over from the wobble would
    // otherwise become the icon's new normal position.
    EXPECT_EQ(Widget("ListEntryIconButton").transform().localRotation(),
              engine::Quaternion::identity());
    EXPECT_FALSE(slide.badgeShown());
    EXPECT_EQ(Widget("SlideListEntryButton").transform().localPosition(),
              slide.originalLocalPosition());
}

TEST_F(GameListServerTest, TheEntryShowsTheServersIconOrKeepsItsPicture) {
    StartModule();
    engine::Image& image = Get<engine::Image>(*root, "ListEntryIconButton/AppIcon/Icon");
    const std::shared_ptr<engine::Sprite> placeholder = image.sprite();
    // A shared sprite belongs to the scene's assets, not to the entry, so the entry may replace it
    // but must not destroy it.
    ASSERT_TRUE(placeholder && placeholder->isShared());
    // Gives the failing download time to end. The picture must still be the placeholder
    // afterwards, and not an empty image.
    PumpFor(300ms);
    EXPECT_EQ(image.sprite(), placeholder) << "icons/game.png is not served";
    EXPECT_FALSE(placeholder->destroyed());

    // A second start of the entry (the module's root switched on again) loads it.
    ServePicture("icons/game.png", 16, 12);
    // With the root off the copy stays inactive while it is made. Switching the root on again is
    // what starts it, by which time the picture is being served.
    root->SetActive(false);
    engine::GameObject* copy =
        engine::Instantiate(Widget("ListEntryIconButton"), &root->transform());
    root->SetActive(true);
    IconEntry& second = *copy->GetComponent<IconEntry>();
    ASSERT_TRUE(Until([&] { return second.runtimeTexture() != nullptr; }));
    const engine::Image& shown = Get<engine::Image>(*copy, "AppIcon/Icon");
    // The served picture is 16 × 12, so a width of 16 tells the downloaded sprite from the
    // placeholder.
    EXPECT_EQ(shown.sprite()->rect().width, 16.0f);
    const std::shared_ptr<engine::Texture2D> texture = second.runtimeTexture();
    // Destroys at once, so the next line can check the result without a frame in between. The
    // shared pointer held by the test keeps the texture object readable after the engine side has
    // been released.
    engine::Runtime::Current().DestroyImmediate(*copy);
    EXPECT_TRUE(texture->destroyed()) << "the entry frees what it made";
    // The copy used the same placeholder before its download, and destroying the copy must leave
    // it intact for the first entry.
    EXPECT_FALSE(placeholder->destroyed());
}

// The server has a picture for alpha but none for beta, so one list covers both the loaded and the
// failed case.
TEST_F(GameListServerTest, TheListShowsItsGamesWithPicturesAndRefreshesEveryMinute) {
    ServePicture("icons/com.maker.alpha.png", 10, 10);
    StartModule();
    ListAppPanel& panel = OpenList();
    const std::vector<testsupport::RecordedRequest> asked =
        loopback.requests(FakeCrossPromotionServer::Path("gameInfo/list"));
    // Opening the panel asks exactly once. This is the base for the count of 2 after the refresh.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].query.find("style=FLOAT"), std::string::npos);

    GameItem& alpha = Cell(panel, 0);
    GameItem& beta = Cell(panel, 1);
    EXPECT_EQ(alpha.gameName->text(), "alpha");
    ASSERT_TRUE(Until([&] { return alpha.runtimeSprite() != nullptr; }));
    EXPECT_EQ(alpha.gameIcon->sprite(), alpha.runtimeSprite());
    // The logged error marks the moment beta's download has given up; before it, the placeholder
    // would prove nothing.
    ASSERT_TRUE(
        Until([&] { return log.contains(engine::LogLevel::Error, "Failed to download image: "); }));
    EXPECT_TRUE(beta.gameIcon->sprite() && beta.gameIcon->sprite()->isShared())
        << "a failed picture keeps the placeholder";
    EXPECT_FALSE(beta.gameIcon->sprite()->destroyed());
    EXPECT_TRUE(alpha.giftIcon->gameObject().activeSelf());
    // The gift shows the icon for a reward still to be earned. After the install it changes to
    // alreadyPromotionIcon, which the tap test checks.
    EXPECT_EQ(alpha.giftIcon->sprite(), alpha.needPromotionIcon);
    EXPECT_FALSE(beta.giftIcon->gameObject().activeSelf()) << "beta carries no reward";

    // A minute later the list asks again and its cells are made anew.
    const std::shared_ptr<engine::Texture2D> first = alpha.runtimeTexture();
    // A third game makes the refresh visible: the cell count can reach 3 only through a new
    // answer.
    server.Update([](FakeCrossPromotionServer::State& s) {
        s.games = {"com.maker.alpha", "com.maker.beta", "com.maker.gamma"};
    });
    // Just past one interval of 60 s and well short of the second at 120 s, so exactly one more
    // request is due. `alpha` and `beta` must not be used after this.
    Seconds(60.5f);
    ASSERT_TRUE(Until([&] { return panel.AppGameItems.size() == 3; }));
    EXPECT_EQ(Requests("gameInfo/list"), 2u);
    EXPECT_TRUE(first->destroyed()) << "the old cell freed its picture";
}

// Follows the whole road: the tap reports a click, opens the game's page and starts a watch; the
// install opens the reward popup; taking the reward reports the gift and pays once.
TEST_F(GameListServerTest, ATappedGameIsInstalledAndPaysItsRewardOnce) {
    CrossPromotionCore& core = StartModule();
    CountGems(core);
    ListAppPanel& panel = OpenList();
    Press(Cell(panel, 0).gameObject(), "PlayButton");
    ASSERT_TRUE(Until([&] { return server.state().clicks.size() == 1; }));
    EXPECT_EQ(server.state().clicks[0], "com.maker.alpha");
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://games.example.test/com.maker.alpha"});
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "[GameItem] 打开游戏商店网站"));
    EXPECT_TRUE(core.IsWatching("com.maker.alpha"));

    // The package appears after the tap, so it counts as an install brought about by this
    // promotion.
    installed.insert("com.maker.alpha");
    ASSERT_TRUE(Until([&] { return Open<GetRewardPanel>() != nullptr; }));
    GetRewardPanel& popup = *Open<GetRewardPanel>();
    EXPECT_EQ(popup.gamePkgName, "com.maker.alpha");
    // Recording the promotion before the popup is answered means that a reward left open cannot be
    // earned a second time by the same install.
    EXPECT_TRUE(ArchiveManager::Instance()->IsGameAlreadyPromotion("com.maker.alpha"))
        << "recorded before the reward is taken";
    Frames(1);
    // Both buttons are pressed on purpose. Closing alone also pays, as the next test shows, so
    // handling the two separately would give 40 gems and two gift reports.
    Press(popup.gameObject(), "Window/GetRewardButton");
    Press(popup.gameObject(), "Window/CloseButton");
    ASSERT_TRUE(Until([&] { return server.state().gifts.size() == 1 && !Open<GetRewardPanel>(); }));
    EXPECT_EQ(gems, 20) << "one install, one payment";
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info,
                            "[GetRewardPanel] 领取奖励上报成功, 上报包名: com.maker.alpha"));
    // The open list follows along: the cell changes its gift icon without waiting for the next
    // refresh.
    EXPECT_EQ(Cell(panel, 0).giftIcon->sprite(), Cell(panel, 0).alreadyPromotionIcon);

    // Installed and rewarded today: another tap opens nothing and pays nothing.
    Press(Cell(panel, 0).gameObject(), "PlayButton");
    // Nothing should happen now, so the test waits a fixed time before checking that no popup,
    // payment or report has followed.
    PumpFor(500ms);
    EXPECT_EQ(Open<GetRewardPanel>(), nullptr);
    EXPECT_EQ(gems, 20);
    EXPECT_EQ(server.state().gifts.size(), 1u);
}

// The watch must outlive the panel that started it, because a user normally leaves the list to
// install the game. The single game has an empty gameUrl, which also covers the way to the store.
TEST_F(GameListServerTest, AnInstallReportedAfterTheListClosedStillOpensTheReward) {
    ServeGames(
        R"([{"gameName": "Gamma", "gameIcon": "icons/gamma.png", "gamePkgName": "com.maker.gamma",)"
        R"( "gameUrl": "", "recommendStatus": true}])");
    CrossPromotionCore& core = StartModule();
    CountGems(core);
    ListAppPanel& panel = OpenList(1);
    Press(Cell(panel, 0).gameObject(), "PlayButton");
    ASSERT_TRUE(Until([&] { return !Opened().empty(); }));
    // Without a web address the link is built from the package name and goes to the store app.
    EXPECT_EQ(Opened(), std::vector<std::string>{"market://details?id=com.maker.gamma"});
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "[GameItem] 打开游戏商店"));
    // Closed before the package is installed, so whatever opens the reward later cannot depend on
    // the list or its cell.
    Press(panel.gameObject(), "Content/CloseButton");
    Frames(1);
    EXPECT_EQ(Open<ListAppPanel>(), nullptr);

    installed.insert("com.maker.gamma");
    ASSERT_TRUE(Until([&] { return Open<GetRewardPanel>() != nullptr; }));
    EXPECT_TRUE(ArchiveManager::Instance()->IsGameAlreadyPromotion("com.maker.gamma"));
    Frames(1);
    // Closing without pressing the reward button still pays: one gift report and 20 gems.
    Press(Open<GetRewardPanel>()->gameObject(), "Window/CloseButton");
    ASSERT_TRUE(Until([&] { return server.state().gifts.size() == 1; }));
    EXPECT_EQ(gems, 20);
}

// Answers may arrive in a different order from their requests, and the newest request has to win.
// Here the older one is answered 800 ms late with three games and the newer one at once with two.
TEST_F(GameListServerTest, WhenRefreshesOverlapTheLatestAnswerMakesTheCells) {
    StartModule();
    ListAppPanel& panel = OpenList();
    // Scripted after the list has opened, since the opening request would otherwise use up this
    // answer. It serves one request; the next gets the normal list again.
    loopback.Script("GET", FakeCrossPromotionServer::Path("gameInfo/list"),
                    testsupport::ScriptedAnswer::Json(
                        R"({"code":200,"object":[{"gameName":"old","gamePkgName":"com.old.a"},)"
                        R"({"gameName":"old","gamePkgName":"com.old.b"},)"
                        R"({"gameName":"old","gamePkgName":"com.old.c"}]})")
                        .After(800ms));
    panel.ManualRefresh();  // answered late, with three old games
    // Lets the first refresh reach the server and take the slow answer before the second one is
    // sent.
    PumpFor(100ms);
    panel.ManualRefresh();  // answered at once, with the two current ones
    // Longer than the 800 ms delay, so the old answer has arrived by the time the cells are
    // counted. A shorter wait would pass without testing anything.
    PumpFor(1500ms);
    // One request for the opening and two for the refreshes: the second refresh was really sent,
    // not swallowed while the first was pending.
    EXPECT_EQ(Requests("gameInfo/list"), 3u);
    ASSERT_EQ(panel.AppGameItems.size(), 2u);
    EXPECT_EQ(Cell(panel, 0).gameName->text(), "alpha");
}

TEST_F(GameListServerTest, TheSlideListAsksForTheSidebarGamesAndItsIconPreviewsTheReward) {
    StartModule();
    // The slide list button is hidden in the scene and has to be shown before it can be pressed.
    UIManager::Instance()->SetCPTypeVisibility(CrossPromotionShowType::SIDEBAR, true);
    Frames(1);
    Press(*root, "SlideListEntryButton");
    auto* panel = Open<CrossPromotion::UI::SlideListAppPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Until([&] { return panel->AppGameItems.size() == 2; }));
    // Same address as the float list; the style in the query is what selects the games.
    EXPECT_NE(loopback.requests(FakeCrossPromotionServer::Path("gameInfo/list"))[0].query.find(
                  "style=SIDEBAR"),
              std::string::npos);
    GameItem& beta = *panel->AppGameItems[1]->GetComponent<GameItem>();
    // Tapping the icon asks for a look at the reward, so a game without one opens nothing.
    beta.iconMainButton->Click();
    EXPECT_EQ(Open<GetRewardPanel>(), nullptr) << "beta carries no reward";
    GameItem& alpha = *panel->AppGameItems[0]->GetComponent<GameItem>();
    alpha.iconMainButton->Click();
    GetRewardPanel* preview = Open<GetRewardPanel>();
    ASSERT_NE(preview, nullptr);
    Frames(1);
    // The preview uses the same panel as a real reward but hides the button that takes it, since
    // nothing has been installed yet.
    EXPECT_FALSE(preview->showRewardRecieveButton);
    EXPECT_FALSE(Shown(preview->gameObject(), "Window/GetRewardButton"));
}

}  // namespace
}  // namespace cptest
