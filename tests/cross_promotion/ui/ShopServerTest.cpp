// The goods shop against the fake server over real HTTP: paging as the player scrolls, the
// country's language parameter, prices and pictures, the buy checks, and a redemption that is
// sent, paid and granted once however often its OK is tapped, with the delivery profile kept
// in the archive across a restart.
#include <memory>
#include <string>
#include <vector>

#include "cross_promotion/core/AdBridge.h"
#include "cross_promotion/ui/ListAppPanel.h"
#include "cross_promotion/ui/NetProfitMessagePanel.h"
#include "cross_promotion/ui/NetProfit_ShopPanel.h"
#include "cross_promotion/ui/PanelLayoutController.h"
#include "cross_promotion/ui/ProductItem.h"
#include "platform/engine/Json.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "tests/cross_promotion/ui/PanelServerTest.h"

namespace cptest {
namespace {

using namespace std::chrono_literals;
using CrossPromotion::AdBridge;
using CrossPromotion::NetProfit_ShopPanel;
using CrossPromotion::NetProfitMessagePanel;
using CrossPromotion::Archive::ArchiveManager;
using CrossPromotion::Core::CrossPromotionCore;
using CrossPromotion::UI::ListAppPanel;
using CrossPromotion::UI::PanelLayoutController;
using CrossPromotion::UI::ProductItem;
using ShowType = NetProfitMessagePanel::ShowType;

// Drives the shop's real widgets over HTTP, then checks the cells, the core's user data and the
// requests the server received. A test first fills the server's state with Goods, then calls
// StartModule, then opens the shop, since the first page is read as the shop appears. OpenShop
// leaves the panel in `shop`, and Cells, ScrollToBottom and Confirm's callers work through that
// pointer. Confirm takes a purchase up to its OK taps and Result finds the popup that reports the
// outcome. Because the answers arrive over later frames, the tests wait with Until or pump frames
// before they compare.
class ShopServerTest : public PanelServerTest {
  protected:
    void SetUp() override {
        PanelServerTest::SetUp();
        // The handler adds to a running total instead of storing the last amount, so a grant of
        // 1000 made twice would show as 2000.
        AdBridge::ConfigureAddDiamonds(
            AdBridge::AddDiamondsHandler([this](int amount) { diamonds += amount; }));
    }

    // Replaces the whole list. Ids start at 1 while the vector starts at 0, so `goods[1]` is
    // "Goods 2". All goods share one money price, and `points` is the price in points.
    void Goods(int count, int points = 30, int stock = 10) {
        server.Update([=](FakeCrossPromotionServer::State& s) {
            s.goods.clear();
            for (int i = 1; i <= count; ++i) {
                s.goods.push_back({i, "Goods " + std::to_string(i),
                                   "goods/" + std::to_string(i) + ".png", "4.50", points, stock});
            }
        });
    }
    // The list panel switched to its shop, once the first page is in.
    engine::GameObject& OpenShop(std::size_t firstPage = 9) {
        Press(*root, "ListEntryIconButton");
        ListAppPanel* panel = Open<ListAppPanel>();
        // A fatal ASSERT needs a function that returns void, so the helpers that return something
        // check with EXPECT.
        EXPECT_NE(panel, nullptr);
        Frames(1);
        Press(panel->gameObject(), "Content/MainLayout/GotoShopButton");
        shop = panel->GetComponentInChildren<NetProfit_ShopPanel>();
        EXPECT_NE(shop, nullptr);
        // Waits for an exact count, so `firstPage` must match what page one holds: 9 when the
        // server has nine goods or more, 3 after Goods(3).
        EXPECT_TRUE(Until([&] { return shop->loadedProducts().size() == firstPage; }));
        return panel->gameObject();
    }
    // Collected anew on each call, so it must run after the page is in. The tests rely on the
    // order: index 0 is the first good of page one and index 9 the first of page two.
    std::vector<ProductItem*> Cells() const {
        return shop->shopRoot->GetComponentsInChildren<ProductItem>();
    }
    // Writes the profile straight into the core, skipping the form. The last field stays empty and
    // the buy tap still reaches the confirmation. Without this call a buy tap leads to the profile
    // form instead.
    void CompleteProfile() {
        CrossPromotionCore::Instance()->UserInfo() =
            UserInfo{"Ann", "+66812345678", "TH", "ann@mail.test", ""};
    }
    void ScrollToBottom() {
        // Zero is the bottom of a vertical scroll. The event is then raised by hand with the same
        // position, so the shop's listener runs without a drag.
        shop->scrollRect->setVerticalNormalizedPosition(0.0f);
        shop->scrollRect->onValueChanged().Invoke({0.0f, 0.0f});
    }
    // The redemption's confirmation of a cell, tapped OK `taps` times in one frame.
    NetProfitMessagePanel* Confirm(ProductItem& cell, int taps) {
        cell.buyButton->Click();
        NetProfitMessagePanel* confirm = Open<NetProfitMessagePanel>();
        EXPECT_NE(confirm, nullptr);
        // A missing confirmation has already been recorded as a failure; returning here keeps the
        // lines below from using a null pointer.
        if (!confirm) {
            return nullptr;
        }
        EXPECT_EQ(confirm->currentType(), ShowType::BuyConfirm);
        for (int i = 0; i < taps; ++i) {
            Press(confirm->gameObject(), "Window/OkButton");
        }
        return confirm;
    }
    // The confirmation and the result are the same component and can be open together, so the open
    // panels are searched by type. Returns null while no result is showing.
    NetProfitMessagePanel* Result() const {
        for (engine::GameObject* panel : CrossPromotion::UI::UIManager::Instance()->OpenPanels()) {
            auto* popup = panel->GetComponent<NetProfitMessagePanel>();
            if (popup && popup->currentType() == ShowType::BuyResult) {
                return popup;
            }
        }
        return nullptr;
    }

    // Null until OpenShop, or a test that opens the shop itself, sets it.
    NetProfit_ShopPanel* shop = nullptr;
    int diamonds = 0;
};

TEST_F(ShopServerTest, PagesLoadAsThePlayerScrollsUntilAShortPage) {
    Goods(13, 0);
    // With 0 points a good shows its money price, so the first cell reads "$4.5" from "4.50". This
    // one gets 300 points and its cell reads "300", which covers both kinds of label.
    server.Update([](FakeCrossPromotionServer::State& s) { s.goods[1].integralPrice = 300; });
    // Only the first good's picture is served. The second cell's download fails, which the
    // placeholder checks at the end depend on.
    ServePicture("goods/1.png", 20, 10);
    StartModule();
    // Set in lower case and before the shop opens, so that the first request already carries it.
    // Both the query and the value read back are upper case.
    ArchiveManager::Instance()->SetUserNation("th");
    OpenShop();
    EXPECT_TRUE(shop->hasMore());
    // The page number has already moved on to the next one to ask for, although only page one has
    // been requested.
    EXPECT_EQ(shop->currentPage(), 2);
    const auto first = loopback.requests(FakeCrossPromotionServer::Path("goods"));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].query, "pageNum=1&pageSize=9&language=TH");
    EXPECT_EQ(ArchiveManager::Instance()->UserNation(), "TH");

    ScrollToBottom();
    // Nine from page one and four from page two. Four is below the page size of 9, and that is
    // what ends the paging.
    ASSERT_TRUE(Until([&] { return shop->loadedProducts().size() == 13; }));
    EXPECT_FALSE(shop->hasMore()) << "a page of 4 is the last";
    ScrollToBottom();
    // Gives an unwanted third request time to reach the server before the count is taken.
    PumpFor(200ms);
    EXPECT_EQ(Requests("goods"), 2u);

    const std::vector<ProductItem*> cells = Cells();
    ASSERT_EQ(cells.size(), 13u);
    EXPECT_TRUE(cells[0]->isFirstProduct());
    EXPECT_FALSE(cells[1]->isFirstProduct());
    EXPECT_TRUE(cells[9]->isFirstProduct()) << "every page marks its own first good";
    EXPECT_EQ(cells[0]->priceText->text(), "$4.5");
    EXPECT_EQ(cells[1]->priceText->text(), "300");
    EXPECT_EQ(cells[0]->titleText->text(), "Goods 1");
    // Pictures come in after the cells exist, so the sprite has to be awaited before it is
    // compared.
    ASSERT_TRUE(Until([&] { return cells[0]->runtimeSprite() != nullptr; }));
    EXPECT_EQ(cells[0]->image->sprite(), cells[0]->runtimeSprite());
    EXPECT_TRUE(cells[0]->image->preserveAspect());
    EXPECT_TRUE(cells[1]->image->sprite()->isShared()) << "a failed picture keeps the placeholder";
    // The placeholder is a shared sprite, so a cell whose picture failed must leave it alive.
    EXPECT_FALSE(cells[1]->image->sprite()->destroyed());
}

TEST_F(ShopServerTest, APageFromBeforeAReloadIsDropped) {
    Goods(9);
    // The scripted answer goes to the first request for goods and is held back for 700 ms. The
    // reload's request gets the ordinary nine goods at once, so the older answer arrives last.
    loopback.Script("GET", FakeCrossPromotionServer::Path("goods"),
                    testsupport::ScriptedAnswer::Json(
                        R"({"code":200,"object":{"total":1,"list":[{"id":77,"goodsName":"Stale",)"
                        R"("goodsImg":"","goodsPrice":1,"integralPrice":1,"goodsStock":1}]}})")
                        .After(700ms));
    StartModule();
    Press(*root, "ListEntryIconButton");
    ListAppPanel* panel = Open<ListAppPanel>();
    ASSERT_NE(panel, nullptr);
    Frames(1);
    auto* layouts = panel->GetComponent<PanelLayoutController>();
    layouts->ShowShopLayout();  // the slow page
    // Long enough for the slow request to leave, and well short of its 700 ms answer, so the
    // reload happens while it is still pending.
    PumpFor(100ms);
    layouts->ShowMainLayout();
    layouts->ShowShopLayout();  // starts over: the quick page
    shop = panel->GetComponentInChildren<NetProfit_ShopPanel>();
    // The late answer has arrived by now, 1300 ms after the shop first opened. If it were
    // accepted, the list would hold the "Stale" good, either alone or as a tenth entry.
    PumpFor(1200ms);
    EXPECT_EQ(Requests("goods"), 2u);
    ASSERT_EQ(shop->loadedProducts().size(), 9u);
    EXPECT_EQ(Cells().size(), 9u);
    EXPECT_EQ(Cells()[0]->titleText->text(), "Goods 1");
}

TEST_F(ShopServerTest, ABuyTapChecksStockPointsAndTheProfileFirst) {
    // Every good costs 300 while the player has 200, and the third is also out of stock. Each tap
    // below is stopped by a different check.
    Goods(3, 300);
    server.Update([](FakeCrossPromotionServer::State& s) {
        s.points = 200;
        s.goods[2].goodsStock = 0;
    });
    StartModule();
    engine::GameObject& panel = OpenShop(3);
    std::vector<ProductItem*> cells = Cells();

    // This good fails on stock and on points alike. The popup about the product shows that stock
    // is looked at first.
    cells[2]->buyButton->Click();
    ASSERT_NE(Open<NetProfitMessagePanel>(), nullptr);
    EXPECT_EQ(Open<NetProfitMessagePanel>()->currentType(), ShowType::NonProductInfo);
    // Closed before the next tap, so that finding no popup afterwards means the tap opened none.
    Press(Open<NetProfitMessagePanel>()->gameObject(), "Window/OkButton");
    Frames(1);

    const engine::Transform& points = At(panel, "Content/Header/Integral").transform();
    // A copy of the resting position, to compare with while the points move and once they have
    // stopped.
    const engine::Vector3 still = points.localPosition();
    cells[0]->buyButton->Click();
    EXPECT_EQ(Open<NetProfitMessagePanel>(), nullptr) << "200 points do not buy a 300 good";
    Seconds(0.1f);
    EXPECT_NE(points.localPosition(), still) << "the points shake";
    // 0.4 seconds after the tap the shake is over, and the label must be back exactly where it
    // began.
    Seconds(0.3f);
    EXPECT_EQ(points.localPosition(), still);

    // Changing the server does not change what the module knows. The new points are read over HTTP
    // and handed to the core, and 300 against a price of 300 is enough.
    server.Update([](FakeCrossPromotionServer::State& s) { s.points = 300; });
    engine::Task<std::optional<UserData>> read =
        CrossPromotion::Network::HttpHandler::Instance()->GetUserInfo();
    // The result is taken only once the task has completed; frames have to run for the answer to
    // come in.
    ASSERT_TRUE(Until([&] { return read.IsCompleted(); }));
    CrossPromotionCore::Instance()->SetUserData(read.Result());
    cells[0]->buyButton->Click();
    EXPECT_EQ(Open<NetProfitMessagePanel>(), nullptr);
    EXPECT_TRUE(Shown(panel, "Content/InfoLayout")) << "the profile is incomplete";
    EXPECT_EQ(TextOf(panel, "Content/Header/HeaderText"), "Personal Center");
}

TEST_F(ShopServerTest, ADoubleTapOnOkRedeemsOnceAndGrantsOnce) {
    Goods(9);
    StartModule();
    CompleteProfile();
    OpenShop();
    // Both taps land on the same confirmation, and the second must not send another request.
    NetProfitMessagePanel* confirm = Confirm(*Cells()[0], 2);
    ASSERT_NE(confirm, nullptr);
    // The redemption ends when its own read of the points is in and the confirmation closes.
    // The box row's read may bring the new points before that, so the points alone do not
    // say the redemption is over.
    ASSERT_TRUE(Until([&] {
        return Result() != nullptr && Open<NetProfitMessagePanel>() == Result();
    })) << "the confirmation closed";
    EXPECT_EQ(TextOf(Result()->gameObject(), "Window/BuyConfirmTxt"), "Successful redemption");
    // One redemption costs 30 points and leaves 70; a second would have left 40.
    ASSERT_TRUE(Until([&] { return CrossPromotionCore::Instance()->UserData()->integral == 70; }));
    Frames(1);
    EXPECT_EQ(server.state().redemptions, 1);
    EXPECT_EQ(diamonds, 1000) << "the page's first good";
    // Listing and redeeming share one path, so the method tells them apart. The last request must
    // be the POST that carries the profile.
    const auto sent = loopback.requests(FakeCrossPromotionServer::Path("goods"));
    ASSERT_EQ(sent.back().method, "POST");
    EXPECT_NE(sent.back().body.find("\"receiver\":\"Ann\""), std::string::npos);
    // The old result is closed first. Otherwise the wait after the next purchase would find this
    // popup and not the new one.
    Press(Result()->gameObject(), "Window/OkButton");
    ASSERT_TRUE(Until([&] { return Open<NetProfitMessagePanel>() == nullptr; }));

    // The second good of the page grants no diamonds.
    Confirm(*Cells()[1], 1);
    ASSERT_TRUE(Until([&] { return server.state().redemptions == 2 && Result() != nullptr; }));
    EXPECT_EQ(diamonds, 1000);
}

TEST_F(ShopServerTest, AFailedRedemptionGrantsNothingAndAFailedReadKeepsThePoints) {
    // 500 points against 1000 and a stock of 10 get past the shop's own checks, so the refusal can
    // come only from the server.
    Goods(9, 500);
    server.Update([](FakeCrossPromotionServer::State& s) { s.points = 1000; });
    StartModule();
    CompleteProfile();
    OpenShop();
    PumpFor(300ms);  // the box row's reads are done
    ASSERT_EQ(CrossPromotionCore::Instance()->UserData()->integral, 1000);

    // The server refuses (out of stock there); the read after it fails.
    server.Update([](FakeCrossPromotionServer::State& s) { s.goods[0].goodsStock = 0; });
    // Scripted only after the earlier reads have finished, so that the 404 meets the read that
    // follows the redemption.
    loopback.Script("GET", FakeCrossPromotionServer::Path("user/getInfo"),
                    testsupport::ScriptedAnswer::Status(404));
    Confirm(*Cells()[0], 1);
    ASSERT_TRUE(Until([&] { return Result() != nullptr; }));
    EXPECT_EQ(TextOf(Result()->gameObject(), "Window/BuyConfirmTxt"),
              "Redemption failed, please try again later");
    ASSERT_TRUE(Until([&] { return Requests("user/getInfo") >= 2; }));
    // The request being counted does not mean its 404 has been handled; these frames let the
    // module react before the points are checked.
    PumpFor(200ms);
    EXPECT_EQ(diamonds, 0);
    ASSERT_TRUE(CrossPromotionCore::Instance()->UserData().has_value())
        << "a failed read keeps the points the module had";
    EXPECT_EQ(CrossPromotionCore::Instance()->UserData()->integral, 1000);
    // A failed redemption must leave the button usable, so that the player can try again.
    EXPECT_TRUE(Cells()[0]->buyButton->interactable());
}

TEST_F(ShopServerTest, TheProfileIsKeptInTheArchiveAcrossARestart) {
    // The store is held outside the runtime, so it outlives each one and plays the part of the
    // device's saved preferences.
    const auto store = engine::PreferenceStore::InMemory();
    const auto restart = [&] {
        // The old runtime is destroyed before the next is built, so nothing but the store passes
        // from one to the other.
        runtime.reset();
        engine::RuntimeOptions options;
        options.assetsDir = GAME_ASSETS_DIR;
        options.preferences = store;
        runtime = std::make_unique<engine::Runtime>(options);
        engine::ImageFileDecoder::Install(*runtime);
    };
    // Swaps the fixture's runtime for one that uses this store. It has to happen before
    // StartModule, or the profile would be saved elsewhere.
    restart();
    Goods(9);
    StartModule();
    Press(*root, "ListEntryIconButton");
    ListAppPanel* panel = Open<ListAppPanel>();
    ASSERT_NE(panel, nullptr);
    Frames(1);
    panel->GetComponent<PanelLayoutController>()->ShowInfoLayout();
    Frames(1);
    const std::string form = "Content/InfoLayout/";
    Get<engine::InputField>(panel->gameObject(), form + "NameField").setText("Ann");
    Get<engine::InputField>(panel->gameObject(), form + "PhoneField").setText("+66812345678");
    Get<engine::InputField>(panel->gameObject(), form + "NationField").setText("TH");
    Get<engine::InputField>(panel->gameObject(), form + "EmailField").setText("ann@mail.test");
    // Setting the fields is enough for the core to hold the profile; no save button is pressed.
    EXPECT_EQ(CrossPromotionCore::Instance()->UserInfo().email, "ann@mail.test");

    restart();
    CrossPromotionCore& core = StartModule();
    EXPECT_EQ(core.UserInfo().name, "Ann") << "read back from the archive";
    EXPECT_EQ(core.UserInfo().phone, "+66812345678");
    OpenShop();
    // CompleteProfile is not called here, so reaching the confirmation proves that the archived
    // profile counts as complete.
    Confirm(*Cells()[0], 1);
    ASSERT_TRUE(Until([&] { return server.state().redemptions == 1 && Result() != nullptr; }));
    EXPECT_NE(loopback.requests(FakeCrossPromotionServer::Path("goods"))
                  .back()
                  .body.find("\"email\":\"ann@mail.test\""),
              std::string::npos);
}

}  // namespace
}  // namespace cptest
