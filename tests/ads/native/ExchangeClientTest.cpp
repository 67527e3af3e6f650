/*
 * Drives the native-ad client through its whole load path with scripted network replies:
 * initialisation, the bid request, the choice of a bid, the picture download and the callback. The
 * fixture works on the client's single shared instance, sets its region before initialising it,
 * and keeps what the callback delivers for the assertions. The outcomes are told apart by the
 * load's result, by a faulted task and by the analytics events: an unusable answer leaves only the
 * request event, while no answer adds an offline failure.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/native/AdImage.h"
#include "ads/native/RavoNativeAdsCore.h"
#include "platform/engine/Resources.h"
#include "platform/render/Texture2D.h"
#include "tests/ads/native/NativeAdsTest.h"

namespace {

using engine::LogLevel;
using nativetest::BidAnswer;
using nativetest::kIndia;
using nativetest::kSingapore;
using nativetest::ScriptedReply;
using nativetest::TestBid;
using RavoAds::RavoNativeAdsCore;

// What the exchange client handed over.
struct Delivery {
    // Counts the callbacks, so a test can tell that nothing was delivered, or that an ad was
    // delivered exactly once.
    int calls = 0;
    std::string title;
    std::shared_ptr<engine::Sprite> image;
    std::string url;
    RavoAds::JsonDocument adm;
};

class ExchangeClientTest : public nativetest::NativeAdsTest {
  protected:
    RavoNativeAdsCore& core = RavoNativeAdsCore::Instance();
    Delivery delivered;

    void SetUp() override {
        NativeAdsTest::SetUp();
        network->Script("http://127.0.0.1/ad.pic",
                        ScriptedReply::Respond(200, nativetest::Picture(120, 60, 3000)));
    }
    // The picture is released before the base fixture is torn down. The pointer is null when a
    // test delivered none.
    void TearDown() override {
        RavoAds::ReleaseAdImage(delivered.image);
        NativeAdsTest::TearDown();
    }

    // The region has to be set before the load that uses it, and "VN" leads to the Singapore
    // endpoint. A failed ASSERT here only leaves this helper, not the test that called it.
    void Init(const std::string& region = "VN") {
        core.region = region;
        auto init = core.InitAsync();
        ASSERT_TRUE(Until([&] { return init.IsCompleted(); }));
        init.Result();
    }
    // The picture of the previous delivery is released before the new one takes its place, so
    // repeated loads in one test do not pile up textures. The lambda holds the fixture's pointer,
    // so a load must finish before the fixture goes away.
    RavoNativeAdsCore::AdsCallback Callback() {
        return [this](std::string title, std::shared_ptr<engine::Sprite> image, std::string url,
                      RavoAds::JsonDocument adm) {
            ++delivered.calls;
            delivered.title = std::move(title);
            RavoAds::ReleaseAdImage(delivered.image);
            delivered.image = std::move(image);
            delivered.url = std::move(url);
            delivered.adm = std::move(adm);
        };
    }
    // Meant for loads that end with a plain true or false. Tests that expect a fault call
    // LoadNativeAdsData themselves and look at the task without asking for its result.
    bool Load(bool isShowDifferent = false) {
        auto task = core.LoadNativeAdsData(Callback(), 0, isShowDifferent);
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    // Picture downloads are recorded after the bid request, so the last entry of the list need not
    // be the POST. Without any POST a default-constructed request comes back.
    RavoAds::NativeHttpRequest LastPost() const {
        RavoAds::NativeHttpRequest last;
        for (const auto& request : network->requests()) {
            if (request.method == "POST") {
                last = request;
            }
        }
        return last;
    }
    void Answer(const std::string& body, const char* endpoint = kSingapore) {
        network->Set(endpoint, ScriptedReply::Json(body));
    }
};

// An uninitialised client refuses quietly: the load gives false rather than a fault, and neither a
// request nor an event leaves it.
TEST_F(ExchangeClientTest, NothingHappensBeforeInitialisation) {
    EXPECT_FALSE(Load());
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "LoadNativeAdsData:False"));
    EXPECT_TRUE(network->requests().empty());
    EXPECT_TRUE(AdEvents().empty());
}

TEST_F(ExchangeClientTest, InitialisationReadsTheConfigurationAndTheDeviceFacts) {
    Init();
    EXPECT_TRUE(core.isInit);
    ASSERT_TRUE(core.property);
    EXPECT_EQ(core.property->name(), "Ravo Ads Propertys");
    // The loads take their tag from this list, so an empty one would make them fault.
    EXPECT_FALSE(core.property->targetId.empty());
    for (const char* line : {"gaid:38400000-8cf0-11bd-b23e-10b96e40000d", "getSystemVersion:13",
                             "getSystemModel:Headless Phone", "getDeviceBrand:Headless",
                             "getManufacturer:Headless Devices"}) {
        EXPECT_TRUE(log.hasLine(LogLevel::Info, line)) << line;
    }
}

TEST_F(ExchangeClientTest, AFailingToolClassLeavesTheClientOff) {
    // One failing device query is enough to fault the whole initialisation. The fixture's Init is
    // not used here because it asks for the result of a task that is meant to fault.
    java->ThrowOnce(engine::java::FakeCommonTool::kClass, "getSystemModel", "no such method");
    core.region = "VN";
    auto init = core.InitAsync();
    ASSERT_TRUE(Until([&] { return init.IsCompleted(); }));
    EXPECT_TRUE(init.IsFaulted());
    EXPECT_FALSE(core.isInit);
    EXPECT_FALSE(Load());
}

TEST_F(ExchangeClientTest, DeliversTheAdWithItsEvents) {
    Init();
    TestBid bid;
    bid.title = "Truck \xE2\x80\x94 Tycoon";
    Answer(BidAnswer({bid}));
    ASSERT_TRUE(Load());
    EXPECT_EQ(delivered.calls, 1);
    EXPECT_EQ(delivered.title, "Truck \xE2\x80\x94 Tycoon");
    ASSERT_TRUE(delivered.image);
    EXPECT_EQ(delivered.image->texture()->width(), 120);
    EXPECT_EQ(delivered.url, "http://127.0.0.1/store");
    ASSERT_TRUE(delivered.adm);
    EXPECT_TRUE(delivered.adm->contains("native"));
    // The order matters: the request is reported first and the show only once there is an ad.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Ad:Request:OfferWall:Ravo:Icon",
                                                    "Ad:Show:OfferWall:Ravo:Icon"}));
    // The request names the first tag id, the region and the asset's own name.
    const auto post = LastPost();
    EXPECT_EQ(post.url, kSingapore);
    const auto request = nlohmann::json::parse(post.body);
    EXPECT_EQ(request["imp"][0]["tagid"], core.property->targetId[0]);
    EXPECT_EQ(request["device"]["geo"]["country"], "VN");
    EXPECT_EQ(request["app"]["name"], "Ravo Ads Propertys");
    EXPECT_EQ(request["device"]["ip"], "") << "no address echo configured";
}

TEST_F(ExchangeClientTest, TheRegionChoosesTheEndpoint) {
    struct Case {
        const char* region;
        const char* endpoint;
    };
    for (const Case c :
         {Case{"IN", kIndia}, Case{"in", kIndia}, Case{"ID", kSingapore}, Case{"TW", kSingapore}}) {
        // The instance is shared by all turns, so it is reset and initialised afresh for each
        // region. "IN" and "in" must lead to the same endpoint, which shows that letter case does
        // not count.
        core.ResetForTests();
        Init(c.region);
        network->Set(c.endpoint, ScriptedReply::Json(BidAnswer({TestBid{}})));
        EXPECT_TRUE(Load()) << c.region;
        EXPECT_EQ(LastPost().url, c.endpoint) << c.region;
    }
}

TEST_F(ExchangeClientTest, ChoosingABid) {
    Init();
    // The prices go into the answer as raw JSON, so "\"2.0\"" arrives as a JSON string and "2.0"
    // as a number. Titles follow the position, bid0, bid1 and so on, which lets a title name the
    // chosen bid.
    const auto priced = [](std::vector<std::string> prices) {
        std::vector<TestBid> bids;
        for (std::size_t i = 0; i < prices.size(); ++i) {
            TestBid b;
            b.price = prices[i];
            b.title = "bid" + std::to_string(i);
            bids.push_back(b);
        }
        return BidAnswer(bids);
    };
    // The best price wins, the first of equal ones; a text holding a number is a price.
    Answer(priced({"1.5", "\"2.0\"", "2.0"}));
    ASSERT_TRUE(Load());
    EXPECT_EQ(delivered.title, "bid1");
    // 1.5 loses to the text "2.0" at position 1, and the number 2.0 at position 2 only equals it,
    // so position 1 stays the choice and is remembered as the current one.
    EXPECT_EQ(core.currentAdIndex, 1);

    // In turn: from the current position onward, wrapping round.
    core.currentAdIndex = 0;
    Answer(priced({"1", "1", "1"}));
    std::vector<std::string> turns;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Load(true));
        turns.push_back(delivered.title);
    }
    EXPECT_EQ(turns, (std::vector<std::string>{"bid1", "bid2", "bid0"}));

    Answer(priced({"3"}));
    ASSERT_TRUE(Load(true));
    ASSERT_TRUE(Load(true));
    EXPECT_EQ(core.currentAdIndex, 0) << "a single bid is delivered every time";
}

TEST_F(ExchangeClientTest, NoBidAndMalformedAnswersAreNoAdWithoutAnEvent) {
    Init();
    // The bodies fail at different depths: no seats at all, a seat without bids, an inner document
    // that is not JSON or has no assets, and a page that is not JSON. All of them are answers, so
    // no offline event may follow the request event.
    const std::string noAds[] = {
        "{\"ext\":{\"nbr\":2}}",
        "{\"nbr\":2}",
        "{\"seatbid\":[]}",
        "{\"seatbid\":[{\"bid\":[]}]}",
        "{\"seatbid\":[{\"bid\":[{\"price\":1,\"adm\":\"not json\"}]}]}",
        "{\"seatbid\":[{\"bid\":[{\"price\":1,\"adm\":\"{\\\"native\\\":{}}\"}]}]}",
        "<html>busy</html>",
    };
    for (const std::string& body : noAds) {
        analytics().ClearEvents();
        Answer(body);
        EXPECT_FALSE(Load()) << body;
        EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Ad:Request:OfferWall:Ravo:Icon"})) << body;
    }
    EXPECT_EQ(delivered.calls, 0);
}

TEST_F(ExchangeClientTest, NoAnswerIsOffline) {
    Init();
    // A refused connection, an error status and a success without a body are treated alike. The
    // empty 204 is the subtle one, since the server did reply.
    for (ScriptedReply answer :
         {ScriptedReply::Fail("Connection refused"), ScriptedReply::Respond(503, "busy"),
          ScriptedReply::Respond(204, "")}) {
        analytics().ClearEvents();
        network->Set(kSingapore, answer);
        EXPECT_FALSE(Load());
        EXPECT_EQ(AdEvents(),
                  (std::vector<std::string>{"Ad:Request:OfferWall:Ravo:Icon",
                                            "Ad:FailedShow:OfferWall:Ravo:Icon:Offline"}));
    }
}

TEST_F(ExchangeClientTest, WithoutAnExchangeAddressNothingIsSent) {
    Init();
    // The address is cleared after initialisation and still stops the load, so the endpoint is
    // looked up when an ad is requested.
    environment().singaporeEndpoint.clear();
    // Drops what initialisation logged, so the counts below belong to the load alone.
    log.clear();
    EXPECT_FALSE(Load());
    EXPECT_TRUE(network->requests().empty());
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

// A deeplink goes before the bid's link, an empty deeplink counts as none, and with neither the
// URL is empty. The last answer also has no price and no picture, yet its title is still
// delivered.
TEST_F(ExchangeClientTest, TargetUrlAndAssets) {
    Init();
    TestBid deep;
    deep.deeplink = "truck://open";
    Answer(BidAnswer({deep}));
    ASSERT_TRUE(Load());
    EXPECT_EQ(delivered.url, "truck://open");

    TestBid emptyDeep;
    emptyDeep.deeplink = "";
    Answer(BidAnswer({emptyDeep}));
    ASSERT_TRUE(Load());
    EXPECT_EQ(delivered.url, "http://127.0.0.1/store");

    Answer(
        R"({"seatbid":[{"bid":[{"adm":"{\"native\":{\"assets\":[{\"required\":1,\"title\":{\"text\":\"Only a title\"}}]}}"}]}]})");
    ASSERT_TRUE(Load());
    EXPECT_EQ(delivered.url, "");
    EXPECT_EQ(delivered.title, "Only a title");
    EXPECT_FALSE(delivered.image);
}

TEST_F(ExchangeClientTest, TwoPicturesDownloadBothAndDeliverTheSecond) {
    Init();
    network->Script("http://127.0.0.1/second.pic",
                    ScriptedReply::Respond(200, nativetest::Picture(30, 90, 10)));
    Answer(
        R"({"seatbid":[{"bid":[{"adm":"{\"native\":{\"assets\":[{\"required\":1,\"img\":{\"url\":\"http://127.0.0.1/ad.pic\"}},{\"required\":1,\"img\":{\"url\":\"http://127.0.0.1/second.pic\"}}]}}"}]}]})");
    // Taken before the load, so the check at the end sees only this load's textures: two are made
    // and one may remain.
    const int textures = engine::Texture2D::liveCount();
    ASSERT_TRUE(Load());
    EXPECT_EQ(network->count("http://127.0.0.1/ad.pic"), 1u);
    EXPECT_EQ(network->count("http://127.0.0.1/second.pic"), 1u);
    ASSERT_TRUE(delivered.image);
    EXPECT_EQ(delivered.image->texture()->width(), 30);
    EXPECT_EQ(engine::Texture2D::liveCount(), textures + 1) << "the first picture was freed";
}

TEST_F(ExchangeClientTest, AFailedPictureDeliversTheAdWithoutOne) {
    Init();
    TestBid bid;
    // No reply is scripted for this address, so the download fails. That costs the ad its picture
    // but not its delivery.
    bid.image = "http://127.0.0.1/missing.pic";
    Answer(BidAnswer({bid}));
    ASSERT_TRUE(Load());
    EXPECT_EQ(delivered.calls, 1);
    EXPECT_FALSE(delivered.image);
    EXPECT_EQ(delivered.title, "Truck Tycoon");
}

// Faults are kept apart from a load that merely finds no ad. Initialisation accepts the unknown
// region, and the fault appears only when the load needs an endpoint for it. The second load has a
// valid region again, so its fault comes from the empty tag list.
TEST_F(ExchangeClientTest, SetUpFaultsFailTheLoad) {
    Init("XX");
    auto unknownRegion = core.LoadNativeAdsData(Callback(), 0, false);
    ASSERT_TRUE(Until([&] { return unknownRegion.IsCompleted(); }));
    EXPECT_TRUE(unknownRegion.IsFaulted());

    core.region = "VN";
    core.property->targetId.clear();
    auto noTag = core.LoadNativeAdsData(Callback(), 0, false);
    ASSERT_TRUE(Until([&] { return noTag.IsCompleted(); }));
    EXPECT_TRUE(noTag.IsFaulted());
}

TEST_F(ExchangeClientTest, FillingSharedAdData) {
    Init();
    TestBid cheap;
    cheap.price = "1";
    cheap.title = "cheap";
    TestBid dear;
    dear.price = "5";
    dear.title = "dear";
    Answer(BidAnswer({cheap, dear}));
    auto data = std::make_shared<RavoAds::AdsData>();
    core.currentAdIndex = 0;
    for (int fill = 1; fill <= 2; ++fill) {
        auto task = core.ProLoadNativeAdsData(data, 0);
        ASSERT_TRUE(Until([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.Result());
        // The flag goes up by one with each successful fill, from 1 to 2, so a holder of the
        // shared data can notice new content.
        EXPECT_EQ(data->flag, fill);
        // The next turn fills the same object again, so its picture is released first.
        RavoAds::ReleaseAdImage(data->sprite);
    }
    EXPECT_EQ(data->title, "dear");
    EXPECT_EQ(data->url, "http://127.0.0.1/store");
    EXPECT_TRUE(data->adm);
    // The better bid sits at position 1, yet the position stays 0. Unlike a normal load, filling
    // neither moves the turn nor reports events.
    EXPECT_EQ(core.currentAdIndex, 0) << "filling leaves the turn alone";
    EXPECT_TRUE(AdEvents().empty());
    EXPECT_TRUE(
        log.hasLine(LogLevel::Info, "Need to download img url is: http://127.0.0.1/ad.pic"));
}

}  // namespace
