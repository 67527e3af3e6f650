/*
 * Obtains a native ad from the exchange: it gathers facts about the app and device, posts them as
 * a bid request, picks a bid and turns it into a title, picture and link. InitAsync must finish
 * first, since both load methods return false until isInit is set. Both go through Load, where the
 * mode decides whether analytics events are sent and how the bid is picked. The position of the
 * last delivered bid is kept between loads, so that the next one can show a different ad.
 */
#include "ads/native/RavoNativeAdsCore.h"

#include <stdexcept>

#include "ads/native/AdImage.h"
#include "ads/native/BidRequestBuilder.h"
#include "ads/native/HttpHelper.h"
#include "ads/native/NativeAdsEnvironment.h"
#include "ads/native/NetWorkTool.h"
#include "platform/engine/Application.h"
#include "platform/engine/CultureInfo.h"
#include "platform/engine/Debug.h"
#include "platform/engine/RegionInfo.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"
#include "platform/java/CurrentActivity.h"
#include "platform/java/JavaClass.h"
#include "platform/sdk/GameAnalyticsSdk.h"

namespace RavoAds {

namespace {

constexpr const char* kToolClass = "com.quarlend.commontool.CommonTool";

std::string TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Serves the log lines, where a missing value appears as empty text; the bid request gets the
// optional itself.
std::string Text(const std::optional<std::string>& text) {
    return text.value_or("");
}

}  // namespace

void RavoNativeAdsCore::SendEvent(engine::AnalyticsAdAction action,
                                  engine::AnalyticsAdError error) {
    // Events differ only in action and error; the ad type and both labels are fixed.
    engine::GameAnalyticsSdk::Instance().NewAdEvent(action, engine::AnalyticsAdType::OfferWall,
                                                    RavoAdsName, kPlacement, error);
}

engine::Task<> RavoNativeAdsCore::InitAsync() {
    co_await LoadConfig();
}

engine::Task<> RavoNativeAdsCore::LoadConfig() {
    // Give the frame loop a turn, as a background asset load would, before reading it.
    co_await engine::NextFrame();
    property = engine::Resources::Load<RavoAdsPropertys>(RavoAdsPropertys::kResourcePath);
    GetSystemInfo();
    // Set last, so that no load starts with half-read device values. It does not show that the
    // asset was found, which GenerateJson checks for itself.
    isInit = true;
}

void RavoNativeAdsCore::GetSystemInfo() {
    const engine::java::JavaObject activity = engine::java::CurrentActivity();
    const engine::java::JavaClass tool(kToolClass);
    // These values are kept for later requests, which do not ask the Java side again.
    gaid = tool.CallStatic<std::optional<std::string>>("getGAID", activity);
    GetUserAgent = tool.CallStatic<std::optional<std::string>>("GetUserAgent");
    getSystemVersion = tool.CallStatic<std::optional<std::string>>("getSDKVersion");
    getSystemModel = tool.CallStatic<std::optional<std::string>>("getSystemModel");
    getDeviceBrand = tool.CallStatic<std::optional<std::string>>("getDeviceBrand");
    getManufacturer = tool.CallStatic<std::optional<std::string>>("getManufacturer");
    engine::Debug::Log("gaid:" + Text(gaid));
    engine::Debug::Log("GetUserAgent:" + Text(GetUserAgent));
    engine::Debug::Log("getSystemVersion:" + Text(getSystemVersion));
    engine::Debug::Log("getSystemModel:" + Text(getSystemModel));
    engine::Debug::Log("getDeviceBrand:" + Text(getDeviceBrand));
    engine::Debug::Log("getManufacturer:" + Text(getManufacturer));
}

std::string RavoNativeAdsCore::RegionCode() const {
    return engine::RegionInfo(region).TwoLetterISORegionName();
}

std::string RavoNativeAdsCore::Endpoint() const {
    // Worked out afresh on each call, so a changed region or address takes effect at the next
    // load.
    const NativeAdsEnvironment& environment = NativeAdsEnvironment::Current();
    return RegionCode() == "IN" ? environment.indiaEndpoint : environment.singaporeEndpoint;
}

engine::Task<std::string> RavoNativeAdsCore::GenerateJson(int targetIndex) {
    // Both checks throw inside the coroutine, and Load does not catch, so the exception reaches
    // whoever awaits the load method. An empty tag list fails the second check even for position
    // 0.
    if (!property) {
        throw std::runtime_error("the native-ad configuration \"Ravo Ads Propertys\" is missing");
    }
    if (targetIndex < 0 || static_cast<std::size_t>(targetIndex) >= property->targetId.size()) {
        throw std::out_of_range("the native-ad configuration has no tag id at position " +
                                std::to_string(targetIndex));
    }
    const auto& newGuid = NativeAdsEnvironment::Current().newGuid;
    BidRequestFacts facts;
    // The request id is drawn before the impression id, which matters to a generator that hands
    // out a fixed sequence.
    facts.requestId = newGuid ? newGuid() : BidRequestBuilder::NewGuid();
    facts.impId = newGuid ? newGuid() : BidRequestBuilder::NewGuid();
    facts.tagId = property->targetId[static_cast<std::size_t>(targetIndex)];
    facts.appId = property->appId;
    facts.bundle = property->bundle;
    facts.appVersion = engine::Application::version();
    facts.assetName = property->name();
    facts.advertisingId = gaid;
    facts.model = getSystemModel;
    facts.userAgent = GetUserAgent;
    facts.systemVersion = getSystemVersion;
    facts.regionCode = RegionCode();
    facts.screenWidth = engine::Screen::width();
    facts.screenHeight = engine::Screen::height();
    facts.operatingSystem = engine::SystemInfo::operatingSystem();
    facts.language = engine::CultureInfo::CurrentCultureName();
    // The only suspension here, placed after the other facts are read, so newGuid, a reference
    // into the environment, is not used across it. A failed lookup gives an empty address and the
    // request is still built.
    facts.ip = co_await NetWorkTool::GetExtranetIp();
    std::string json = BidRequestBuilder::BuildJson(facts);
    engine::Debug::Log(json);
    co_return json;
}

std::size_t RavoNativeAdsCore::ChooseBid(const std::vector<BidCandidate>& bids, Mode mode,
                                         bool isShowDifferent) {
    // A Filled load leaves currentAdIndex alone, so it does not disturb the order in which
    // delivered ads take turns. The list must not be empty, because Load uses the result as an
    // index.
    if (mode == Mode::Filled) {
        return BidAnswerReader::BestBid(bids);
    }
    if (isShowDifferent) {
        const int count = static_cast<int>(bids.size());
        // With three bids the index goes 0, 1, 2, 0. The count may differ from the last answer's:
        // index 2 followed by a list of two gives 3 < 2, which is false, so it starts again at 0.
        currentAdIndex = currentAdIndex + 1 < count ? currentAdIndex + 1 : 0;
        return static_cast<std::size_t>(currentAdIndex);
    }
    const std::size_t best = BidAnswerReader::BestBid(bids);
    // Remembered so that a later call asking for a different ad goes on from the bid after this
    // one.
    currentAdIndex = static_cast<int>(best);
    return best;
}

engine::Task<std::optional<RavoNativeAdsCore::LoadedAd>> RavoNativeAdsCore::Load(
    Mode mode, bool isShowDifferent) {
    // Only a Delivered load reports to analytics; a Filled one takes the same steps silently.
    const bool reports = mode == Mode::Delivered;
    const std::string endpoint = Endpoint();
    // Built before the address is tested, so a missing configuration throws even when no exchange
    // address is set.
    const std::string json = co_await GenerateJson(0);
    // Without an exchange address there is nobody to ask: the same as no answer.
    std::string answer;
    if (!endpoint.empty()) {
        answer = co_await HttpHelper::Instance().PostJsonAsync(endpoint, json, kPostTimeoutMs);
    }
    engine::Debug::Log("Response   " + answer);
    // Only an empty answer is reported as a failed show; an answer without a usable bid ends the
    // load with no event.
    if (answer.empty()) {
        if (reports) {
            SendEvent(engine::AnalyticsAdAction::FailedShow, engine::AnalyticsAdError::Offline);
        }
        co_return std::nullopt;
    }
    const std::optional<std::vector<BidCandidate>> bids = BidAnswerReader::ReadBids(answer);
    if (!bids) {
        co_return std::nullopt;  // no bid, or nothing readable: no ad, ask again later
    }
    engine::Debug::Log("adm:not  Null");
    // The reference points into bids, which lives in the coroutine's frame and so outlasts the
    // image downloads below.
    const BidCandidate& bid = (*bids)[ChooseBid(*bids, mode, isShowDifferent)];
    const std::optional<NativeAnswer> native = BidAnswerReader::ReadNative(bid.adm);
    if (!native) {
        co_return std::nullopt;
    }
    engine::Debug::Log(native->fromAssetMember ? "asset:not  Null" : "assets:not  Null");

    LoadedAd ad;
    ad.adm = native->adm;
    engine::Debug::Log("DeepLinek:   " + bid.deeplink);
    // The bid's own deeplink comes before the link in the native answer; with neither, the url
    // stays empty.
    if (!bid.deeplink.empty()) {
        ad.url = bid.deeplink;
        engine::Debug::Log("deeplink:   " + ad.url);
    } else if (native->hasLink) {
        ad.url = native->linkUrl;
        engine::Debug::Log("link:   " + ad.url);
    }
    // Where several assets carry a title, the last one that is not empty wins.
    for (const NativeAsset& asset : native->requiredAssets) {
        if (!asset.title.empty()) {
            ad.title = asset.title;
        }
        if (asset.imageUrl) {
            engine::Debug::Log("Need to download img url is: " + *asset.imageUrl);
            if (reports) {
                SendEvent(engine::AnalyticsAdAction::Show);
                engine::Debug::Log("Show event sent to the analytics service");
            }
            std::shared_ptr<engine::Sprite> image =
                co_await HttpHelper::Instance().LoadImage(*asset.imageUrl, {0, 0});
            // Released before the assignment drops the old pointer. For the first picture ad.image
            // is still null, so ReleaseAdImage has to accept that.
            ReleaseAdImage(ad.image);  // a later picture replaces an earlier one
            ad.image = std::move(image);
        }
    }
    // Dereferenced without a test, so ReadNative must fill in adm whenever it returns an answer.
    engine::Debug::Log("Set Adm:" + BidAnswerReader::Text(*ad.adm));
    co_return ad;
}

engine::Task<bool> RavoNativeAdsCore::LoadNativeAdsData(AdsCallback act, int targetIndex,
                                                        bool isShowDifferent) {
    engine::Debug::Log("LoadNativeAdsData:" + TrueFalse(isInit));
    if (!isInit) {
        co_return false;
    }
    engine::Debug::Log("LoadNativeAdsData");
    SendEvent(engine::AnalyticsAdAction::Request);
    engine::Debug::Log("Request event sent to the analytics service");
    std::optional<LoadedAd> ad = co_await Load(Mode::Delivered, isShowDifferent);
    if (!ad) {
        co_return false;
    }
    // Tested after the await, at the moment of delivery. The callback takes over the picture; with
    // nobody to take it, the picture is released here. Either way the result is true, because an
    // ad did arrive.
    if (act.callable()) {
        act(std::move(ad->title), std::move(ad->image), std::move(ad->url), std::move(ad->adm));
    } else {
        ReleaseAdImage(ad->image);
    }
    co_return true;
}

engine::Task<bool> RavoNativeAdsCore::ProLoadNativeAdsData(std::shared_ptr<AdsData> act,
                                                           int targetIndex) {
    if (!isInit) {
        co_return false;
    }
    std::optional<LoadedAd> ad = co_await Load(Mode::Filled, false);
    if (!ad) {
        co_return false;
    }
    // The shared pointer keeps the record alive during the load, even if the caller lets go of it.
    // The flag goes up by one after the other fields are filled, so a changed flag means that the
    // ad is complete.
    if (act) {
        act->title = std::move(ad->title);
        act->sprite = std::move(ad->image);
        act->url = std::move(ad->url);
        act->adm = std::move(ad->adm);
        act->flag += 1;
    }
    co_return true;
}

void RavoNativeAdsCore::ResetForTests() {
    // Clears what initialisation and bid choice have stored, and the region too, so InitAsync has
    // to run again before the next load.
    property.reset();
    region.clear();
    isInit = false;
    gaid.reset();
    GetUserAgent.reset();
    getSystemVersion.reset();
    getSystemModel.reset();
    getDeviceBrand.reset();
    getManufacturer.reset();
    currentAdIndex = 0;
}

}  // namespace RavoAds
