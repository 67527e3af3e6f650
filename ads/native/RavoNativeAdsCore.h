#pragma once
// Fetches native ads from the Ravo exchange without an ad SDK: it reads its configuration and
// the device facts, posts a bid request to the exchange endpoint of the player's region,
// chooses a bid, reads its native answer, downloads the picture and hands title, picture,
// target URL and the native answer to its caller.
//
// A load answers false, and the caller tries again later, when the client is not initialised,
// when no answer came (with a FailedShow "Offline" event) and when the answer holds no usable
// ad (no event). Errors are only for the game's own set-up: a missing configuration, an empty
// tag list or an unknown region code fail the task.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/native/AdsData.h"
#include "ads/native/BidAnswerReader.h"
#include "ads/native/RavoAdsPropertys.h"
#include "core/Singleton.h"
#include "platform/async/Task.h"
#include "platform/engine/Delegate.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/AnalyticsEvent.h"

namespace RavoAds {

class RavoNativeAdsCore : public Singleton<RavoNativeAdsCore> {
  public:
    static constexpr std::string_view kTypeName = "RavoAds.RavoNativeAdsCore";
    static constexpr const char* RavoAdsName = "Ravo";
    static constexpr const char* kPlacement = "Icon";
    static constexpr std::int64_t kPostTimeoutMs = 100000;

    // Gets (title, picture, target URL, native answer). Bind it to its owner (Delegate::Bind):
    // an ad delivered after the owner is gone is dropped, and its picture freed.
    using AdsCallback = engine::Delegate<void(std::string, std::shared_ptr<engine::Sprite>,
                                              std::string, JsonDocument)>;

    std::shared_ptr<RavoAdsPropertys> property;
    std::string region;
    bool isInit = false;
    // The tool class's answers as they came; none where it answered no text at all.
    std::optional<std::string> gaid;
    std::optional<std::string> GetUserAgent;
    std::optional<std::string> getSystemVersion;
    std::optional<std::string> getSystemModel;
    std::optional<std::string> getDeviceBrand;
    std::optional<std::string> getManufacturer;
    int currentAdIndex = 0;

    // The plain singletons' Init() returns nothing, so the awaitable one has its own name.
    engine::Task<> InitAsync();
    engine::Task<> LoadConfig();
    // The six calls of the tool class; a failed call throws JavaError.
    void GetSystemInfo();
    engine::Task<std::string> GenerateJson(int targetIndex);

    // True when an ad was handed to `act`. `isShowDifferent` takes the bids in turn instead of
    // the best one. `targetIndex` selects nothing: the request carries the first tag id.
    engine::Task<bool> LoadNativeAdsData(AdsCallback act, int targetIndex, bool isShowDifferent);
    // Fills `act` for a later show (best bid, no analytics) and raises its flag.
    engine::Task<bool> ProLoadNativeAdsData(std::shared_ptr<AdsData> act, int targetIndex);

    // The region's two-letter code (through the platform's region table; throws for an
    // unknown one) and the endpoint it uses.
    std::string RegionCode() const;
    std::string Endpoint() const;

    // Back to the state of a fresh process (tests).
    void ResetForTests();

  private:
    struct LoadedAd {
        std::string title;
        std::shared_ptr<engine::Sprite> image;
        std::string url;
        JsonDocument adm;
    };
    enum class Mode { Delivered, Filled };

    engine::Task<std::optional<LoadedAd>> Load(Mode mode, bool isShowDifferent);
    std::size_t ChooseBid(const std::vector<BidCandidate>& bids, Mode mode, bool isShowDifferent);
    static void SendEvent(engine::AnalyticsAdAction action,
                          engine::AnalyticsAdError error = engine::AnalyticsAdError::None);
};

}  // namespace RavoAds
