/*
 * Keeps one banner object and moves ads through it in three stages. A load asks the core for an ad
 * and, without a data holder, passes it straight to SendNativeBanner; a filled holder reaches
 * SendNativeBanner only when it is shown. SendNativeBanner queues the picture and click action for
 * the view and registers the receiver that requests the impression trackers. Show activates the
 * banner and, after a delay, queues the letter that sets this receiver off. A banner must be
 * created or set before loading, and isLoaded, raised by a load and lowered by a show, ties the
 * two together.
 */
#include "ads/native/RavoNativeAdsManager.h"

#include "ads/native/HttpHelper.h"
#include "ads/native/RavoCommonProperty.h"
#include "ads/native/RavoNativeAds.h"
#include "ads/native/RavoNativeAdsCore.h"
#include "core/JvqLog.h"
#include "core/SimpleMail.h"
#include "core/SimpleSendBox.h"
#include "platform/async/Delay.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/UrlOpener.h"
#include "platform/engine/World.h"
#include "platform/sdk/GameAnalyticsSdk.h"

namespace RavoAds {

namespace {

using InfoMail = SimpleMail<std::string, RavoAdsInfo>;
using FailureMail = SimpleMail<std::string, RavoAdsErrorInfo, RavoAdsInfo>;

// Both clicks and shows are counted under the Banner ad type, although the ads themselves are
// native ones.
void SendBannerEvent(engine::AnalyticsAdAction action) {
    engine::GameAnalyticsSdk::Instance().NewAdEvent(action, engine::AnalyticsAdType::Banner,
                                                    RavoCommonProperty::sdkName,
                                                    RavoCommonProperty::adsBanner);
}

std::string OrEmpty(const std::optional<std::string>& text) {
    return text.value_or("");
}

}  // namespace

RavoNativeAdsManager::RavoNativeAdsManager() {
    OnNativeAdsLoadFailed.WhenAdded([](const FailureEvent& event) {
        engine::Debug::Log("onNativeAdsLoadFailed Event:" + event.Text());
    });
}

RavoNativeAds* RavoNativeAdsManager::View() const {
    // Null means either no banner or a banner without the component; Show treats both alike once
    // it has checked nativeAds itself.
    return nativeAds ? nativeAds->GetComponent<RavoNativeAds>() : nullptr;
}

bool RavoNativeAdsManager::BannerActive() const {
    return nativeAds && nativeAds->activeSelf();
}

// If the core's set-up throws, the exception leaves through here and no letter is registered, so
// queued load results would not reach the events.
engine::Task<> RavoNativeAdsManager::InitAsync() {
    co_await RavoNativeAdsCore::Instance().InitAsync();
    RegisterLetters();
}

void RavoNativeAdsManager::RegisterLetters() {
    InfoMail::Instance().Register("OnNativeAdsLoaded", [this](std::string text, RavoAdsInfo info) {
        OnNativeAdsLoaded.Raise(std::move(text), std::move(info));
    });
    FailureMail::Instance().Register(
        "OnNativeAdsLoadFailed",
        [this](std::string text, RavoAdsErrorInfo error, RavoAdsInfo info) {
            // The receiver cannot await, so the delayed raise runs detached. It gets the event by
            // pointer, which must stay valid through the delay; the events are members of this
            // manager. Texts and infos travel by value because the receiver returns before they
            // are used.
            RaiseLater(&OnNativeAdsLoadFailed, std::move(text), std::move(error), std::move(info))
                .Forget();
        });
    InfoMail::Instance().Register("OnNativeAdsDisplayed",
                                  [this](std::string text, RavoAdsInfo info) {
                                      OnNativeAdsDisplayed.Raise(std::move(text), std::move(info));
                                  });
    FailureMail::Instance().Register("OnNativeAdsDisplayFailed", [this](std::string text,
                                                                        RavoAdsErrorInfo error,
                                                                        RavoAdsInfo info) {
        RaiseLater(&OnNativeAdsDisplayFailed, std::move(text), std::move(error), std::move(info))
            .Forget();
    });
    InfoMail::Instance().Register("OnNativeAdsClicked", [this](std::string text, RavoAdsInfo info) {
        OnNativeAdsClicked.Raise(std::move(text), std::move(info));
    });
}

engine::Task<> RavoNativeAdsManager::RaiseLater(FailureEvent* event, std::string text,
                                                RavoAdsErrorInfo error, RavoAdsInfo info) {
    co_await engine::Delay(kFailureDelay);
    event->Raise(std::move(text), std::move(error), std::move(info));
}

engine::Task<engine::Handle<engine::GameObject>> RavoNativeAdsManager::CreatNaticeAds(
    engine::Transform* parent) {
    // The template is looked up once and kept; later calls skip both the frame wait and the load.
    if (!nativeAdsTemplet) {
        // Give the frame loop a turn, as a background load would.
        co_await engine::NextFrame();
        nativeAdsTemplet = engine::Resources::LoadTemplate(kTemplatePath);
    }
    // An existing banner is returned unchanged and the new parent is ignored. The template's root
    // is only a wrapper: its first child becomes the banner, and without a child the returned
    // handle stays empty.
    if (!nativeAds && nativeAdsTemplet) {
        engine::GameObject* copy = engine::Instantiate(*nativeAdsTemplet, parent);
        if (copy && copy->childCount() > 0) {
            nativeAds = copy->child(0);
        }
    }
    // The click action raises the event directly with the text "1", without going through the
    // "OnNativeAdsClicked" letter.
    SimpleSendBox<AdAction>::Instance().Push({"onNativeAdsClicked", AdAction{[this] {
                                                  SendBannerEvent(
                                                      engine::AnalyticsAdAction::Clicked);
                                                  OnNativeAdsClicked.Raise("1", RavoAdsInfo());
                                              }}});
    co_return nativeAds;
}

void RavoNativeAdsManager::SetCustomNativeAds(engine::GameObject& object) {
    if (!object.GetComponent<RavoNativeAds>()) {
        engine::Debug::LogError(
            "Set a invalid CustomNativeAds,Please check if this nativeAds have 'RavoNativeAds' "
            "component");
        return;
    }
    // This replaces a banner made from the template, and a later CreatNaticeAds returns this
    // object instead of making a copy.
    nativeAds = &object;
}

engine::Task<> RavoNativeAdsManager::LoadNativeAds() {
    // Lowered before the wait, so a show during the load does not count the previous ad as loaded.
    // Filling a data holder leaves the flag alone until it succeeds.
    isLoaded = false;
    co_await Load(nullptr);
}

engine::Task<> RavoNativeAdsManager::ProLoadNativeAds(std::shared_ptr<AdsData> data) {
    co_await Load(std::move(data));
}

// A load straight into the banner (no `data`), or a filling of `data` for a later show.
engine::Task<> RavoNativeAdsManager::Load(std::shared_ptr<AdsData> data) {
    bool loaded = false;
    if (!nativeAds) {
        engine::Debug::LogError("Ravo native Ads not generated");
    } else {
        // Without this removal the receiver of the previous ad would stay registered, and the next
        // show would request that ad's trackers.
        SimpleMail<AdAction>::Instance().Remove("impTrackers");
        RavoNativeAdsCore& core = RavoNativeAdsCore::Instance();
        if (data) {
            loaded = co_await core.ProLoadNativeAdsData(data, 0);
        } else {
            loaded = co_await core.LoadNativeAdsData(
                [this](std::string title, std::shared_ptr<engine::Sprite> sprite, std::string url,
                       JsonDocument adm) {
                    SendNativeBanner(std::move(title), std::move(sprite), std::move(url),
                                     std::move(adm));
                },
                0, false);
        }
        // The flag goes up before the delay, so a show need not wait for it. The delay only holds
        // back the loaded letter, and only when the banner is already visible.
        if (loaded) {
            isLoaded = true;
            if (BannerActive()) {
                co_await engine::Delay(kTrackerDelay);
            }
        }
    }
    // A missing banner and a load that answered false end in the same failure letter. The type
    // lists are those of InfoMail and FailureMail, where RegisterLetters put the receivers.
    if (loaded) {
        SimpleSendBox<std::string, RavoAdsInfo>::Instance().Push(
            {"OnNativeAdsLoaded", "Ads Loaded", RavoAdsInfo()});
    } else {
        SimpleSendBox<std::string, RavoAdsErrorInfo, RavoAdsInfo>::Instance().Push(
            {"OnNativeAdsLoadFailed", "Ads Loaded Failed", RavoAdsErrorInfo(), RavoAdsInfo()});
    }
}

engine::Task<bool> RavoNativeAdsManager::ShowNativeAds(std::shared_ptr<AdsData> data) {
    // With oldAdFlag at 0, a filling flagged 1 passes and Show stores 1; a second call with the
    // same filling compares 1 with 1 and answers false.
    if (!data || data->flag == oldAdFlag) {
        co_return false;  // this filling was shown already (or was never filled)
    }
    co_return co_await Show(std::move(data), true);
}

void RavoNativeAdsManager::ShowNativeAds() {
    // The result is dropped, so callers learn the outcome from the display events.
    Show(nullptr, false).Forget();
}

engine::Task<bool> RavoNativeAdsManager::Show(std::shared_ptr<AdsData> data, bool withAd) {
    // withAd requires a non-null data. The flag is stored before the checks below, so the filling
    // counts as used even if one of them answers false.
    if (withAd) {
        oldAdFlag = data->flag;
        SendNativeBanner(data->title, data->sprite, data->url, data->adm);
    }
    engine::Debug::Log("Show Native Ads");
    if (!nativeAds) {
        const std::string text = "Ravo native ads not generated";
        BaseSpace::JvqLog::LogError(text);
        OnNativeAdsDisplayFailed.Raise("Ads Display Failed", RavoAdsErrorInfo(text), RavoAdsInfo());
        co_return false;
    }
    engine::Debug::Log("Show Native Ads1");
    if (!isLoaded) {
        // With a banner already on screen, a show without a new ad ends quietly; the failure event
        // is kept for a hidden banner.
        if (!BannerActive()) {
            const std::string text = "Ravo native ads is not Loaded";
            BaseSpace::JvqLog::LogError(text);
            OnNativeAdsDisplayFailed.Raise("Ads Display Failed", RavoAdsErrorInfo(text),
                                           RavoAdsInfo());
        }
        co_return false;
    }
    engine::Debug::Log("Show Native Ads2");
    const RavoNativeAds* view = View();
    // unableShow keeps the object from being activated here; a banner without the component is
    // activated.
    if (!view || !view->unableShow) {
        nativeAds->SetActive(true);
    }
    OnNativeAdsDisplayed.Raise("Ads Displayed", RavoAdsInfo());
    // One load serves one show, so the next call needs another load or filling first.
    isLoaded = false;
    // The caller's true also arrives only after this delay. The action in the letter is not run
    // here: FireImpressions runs it after the tracker requests.
    co_await engine::Delay(kTrackerDelay);
    SimpleSendBox<AdAction>::Instance().Push(
        {"impTrackers", AdAction{[] { SendBannerEvent(engine::AnalyticsAdAction::Show); }}});
    co_return true;
}

void RavoNativeAdsManager::SendNativeBanner(std::string title,
                                            std::shared_ptr<engine::Sprite> sprite, std::string url,
                                            JsonDocument adm) {
    // A repeated answer is only logged; the ad is still handed on.
    if (adm == ss) {
        engine::Debug::Log("Get repetition JsonNode");
    }
    ss = adm;
    // The click action and the impression receiver each hold their own adm, so a later ad that
    // overwrites ss does not change their trackers.
    SimpleSendBox<std::string, AdPicture, AdAction>::Instance().Push(
        {"NativeAdsLoad", std::move(title), AdPicture{std::move(sprite)},
         AdAction{[url, adm] { OpenAd(url, adm).Forget(); }}});
    // An older registration is kept (every load removes it first).
    SimpleMail<AdAction>::Instance().Register(
        "impTrackers", [adm](AdAction then) { FireImpressions(adm, std::move(then)).Forget(); });
}

engine::Task<> RavoNativeAdsManager::OpenAd(std::string url, JsonDocument adm) {
    // The target opens before any tracker is requested, so slow trackers cannot delay it, and it
    // opens even without a native answer.
    engine::UrlOpener::OpenURL(url);
    if (!adm) {
        co_return;
    }
    for (const std::string& entry : BidAnswerReader::ClickTrackers(*adm)) {
        // Requests run one after another; one without an answer is logged as empty text and the
        // loop goes on.
        const std::optional<std::string> answer = co_await HttpHelper::Instance().GetString(entry);
        BaseSpace::JvqLog::Log("clickTracker Result: " + OrEmpty(answer) + "    Url:   " + entry);
    }
}

engine::Task<> RavoNativeAdsManager::FireImpressions(JsonDocument adm, AdAction then) {
    if (adm) {
        // This node serves the log line alone, with an empty node where "native" is absent;
        // ImpTrackers reads the whole answer.
        const JsonNode native =
            adm->is_object() && adm->contains("native") ? adm->at("native") : JsonNode();
        BaseSpace::JvqLog::Log("getImpReackers:  " + BidAnswerReader::Text(native));
        for (const std::string& entry : BidAnswerReader::ImpTrackers(*adm)) {
            BaseSpace::JvqLog::Log(" impTracker Url:   " + entry);
            const std::optional<std::string> answer =
                co_await HttpHelper::Instance().GetString(entry);
            BaseSpace::JvqLog::Log("impTracker result;" + OrEmpty(answer) + "   Url:  " + entry);
        }
    }
    // Runs after the last tracker, or at once when there is no native answer, so the show is still
    // counted in analytics.
    then();
}

void RavoNativeAdsManager::ResetForTests() {
    nativeAds = {};
    nativeAdsTemplet = nullptr;
    ss.reset();
    isLoaded = false;
    oldAdFlag = 0;
    OnNativeAdsLoaded.Clear();
    OnNativeAdsLoadFailed.Clear();
    OnNativeAdsDisplayed.Clear();
    OnNativeAdsDisplayFailed.Clear();
    OnNativeAdsClicked.Clear();
    SimpleMail<AdAction>::Instance().Remove("impTrackers");
    // InitAsync has to run again after this before letters reach the events.
    for (const char* id : {"OnNativeAdsLoaded", "OnNativeAdsDisplayed", "OnNativeAdsClicked"}) {
        InfoMail::Instance().Remove(id);
    }
    // The failure letters carry an error as well, so they live in a different SimpleMail type and
    // need their own loop.
    for (const char* id : {"OnNativeAdsLoadFailed", "OnNativeAdsDisplayFailed"}) {
        FailureMail::Instance().Remove(id);
    }
}

}  // namespace RavoAds
