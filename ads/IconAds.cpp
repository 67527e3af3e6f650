/*
 * Keeps a self-renewing chain of ad loads going and drives the icon from their results. Start
 * leads to RefreshAsync, which waits out its delay and calls LoadInterActAds; that function
 * schedules the next refresh itself, after success and failure alike. A delivered ad arrives
 * through OnAdsLoaded, which stores the link, picture and document, and the document stays in
 * unreportedAd_ until the icon is visible. Scene loads show or hide the icon, and a click opens
 * the stored link and may start a refresh early. _cts belongs to the newest refresh, so starting
 * one ends the wait of the one before.
 */
#include "ads/IconAds.h"

#include "ads/native/AdImage.h"
#include "ads/native/HttpHelper.h"
#include "ads/native/RavoNativeAdsCore.h"
#include "core/JvqLog.h"
#include "platform/async/Delay.h"
#include "platform/async/OperationCanceledError.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UrlOpener.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/ui/RectTransform.h"

namespace {

// Icon events all go out as OfferWall under one fixed network and placement name; the error stays
// None unless the caller reports a failure.
void SendAdEvent(engine::AnalyticsAdAction action,
                 engine::AnalyticsAdError error = engine::AnalyticsAdError::None) {
    engine::GameAnalyticsSdk::Instance().NewAdEvent(action, engine::AnalyticsAdType::OfferWall,
                                                    IconAds::RavoAdsName, IconAds::kPlacement,
                                                    error);
}

// Lets a tracker request that brought no answer be logged as empty text.
std::string OrEmpty(const std::optional<std::string>& text) {
    return text.value_or("");
}

}  // namespace

// The cooldown must be owned by a shared_ptr, since shared_from_this throws otherwise; Start
// creates it with make_shared.
engine::Task<> IconAds::ButtonCooldown::StartCooldownAsync() {
    return Run(shared_from_this());
}

// The wait holds the cooldown itself, so it may outlive the icon that started it.
engine::Task<> IconAds::ButtonCooldown::Run(std::shared_ptr<ButtonCooldown> self) {
    // A running cooldown is neither extended nor restarted: with 1 s set, a second start after 0.4
    // s still ends at 1 s.
    if (self->isCoolingDown) {
        co_return;
    }
    self->isCoolingDown = true;
    co_await engine::DelayMs(engine::ToWholeMilliseconds(self->cooldownDuration));
    self->isCoolingDown = false;
}

// An exact match on the scene name: if one of these scenes is renamed without a change here,
// OnSceneLoaded hides the icon there.
bool IconAds::IsIconScene(const std::string& sceneName) {
    return sceneName == "MyMainScene" || sceneName == "AmusementPark";
}

void IconAds::Start() {
    started_ = true;
    _cts = engine::CancellationSource();
    _cooldown = std::make_shared<ButtonCooldown>(cooldownTime);
    // There is no ad yet, so the icon stays hidden until one has been delivered.
    ShowIcon(false);
    engine::Debug::Log(" Remote abTestingId " + abTestingId);
    abTestingVariantId = engine::GameAnalyticsSdk::Instance().GetABTestingVariantId();
    engine::Debug::Log("Remote abTestingVariantId " + abTestingVariantId);
    engine::Debug::Log("IconAds Start");
    const auto click = engine::Delegate<void()>::Bind(this, &IconAds::OnClick);
    if (adsButton) {
        adsButton->onClick().AddListener(click);
    }
    if (fakeCloseButton) {
        fakeCloseButton->onClick().AddListener(click);
    }
    // Without a rectangle both measures stay 0, and FitPicture then leaves the icon's size alone.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        width = rect->rect().width;
        height = rect->rect().height;
    }
    engine::SceneManager::sceneLoaded() +=
        engine::Delegate<void(engine::Scene&, engine::LoadSceneMode)>::Bind(
            this, &IconAds::OnSceneLoaded);
    StartAsync().BindTo(*this).Forget();
}

void IconAds::OnEnable() {
    // Shown again (by the network switcher): an ad nobody has seen yet is seen now.
    if (started_) {
        ReportImpressionIfSeen();
    }
}

void IconAds::OnDestroy() {
    // Ends a refresh that is still waiting out its delay.
    _cts.Cancel();
    _cts.Dispose();
    // The runtime may already be gone here, and then there is no scene event to unsubscribe from.
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) {
        runtime->scenes().sceneLoaded -=
            engine::Delegate<void(engine::Scene&, engine::LoadSceneMode)>::Bind(
                this, &IconAds::OnSceneLoaded);
    }
    RavoAds::ReleaseAdImage(shownImage_);
}

engine::Task<> IconAds::StartAsync() {
    co_await engine::Delay(kStartDelay);
    WaitForSecondsToShowRavoAds(0, false);
}

void IconAds::WaitForSecondsToShowRavoAds(int duration, bool isShowDifferent) {
    RefreshAsync(duration, isShowDifferent).BindTo(*this).Forget();
}

engine::Task<> IconAds::RefreshAsync(int duration, bool isShowDifferent) {
    engine::Debug::Log("Prepare to refresh ravo ads.");
    // Only the newest refresh waits: the one waiting before it ends silently.
    _cts.Cancel();
    _cts.Dispose();
    _cts = engine::CancellationSource();
    // Kept as a local copy because a later refresh replaces _cts while this one is suspended.
    const engine::CancellationToken token = _cts.Token();
    // A duration of 0 goes straight to the load. Past this block a newer refresh can no longer
    // stop this one, as the load is given no token.
    if (duration > 0) {
        try {
            co_await engine::Delay(duration, engine::DelayClock::GameTime, token);
        } catch (const engine::OperationCanceledError&) {
            co_return;
        }
        engine::Debug::LogWarning("Wait out of time(60s): Refresh new ravo ads to display.");
    }
    engine::Debug::Log("Ready to refresh ravo ads.");
    co_await LoadInterActAds(isShowDifferent);
    // The next refresh has already been scheduled inside LoadInterActAds, so the cooldown runs
    // alongside that refresh's wait.
    co_await _cooldown->StartCooldownAsync();
}

engine::Task<> IconAds::LoadInterActAds(bool isShowDifferent) {
    // The ad itself arrives through the callback; the awaited result only decides when to try
    // again, 60 s after a success or 3 s after a failure.
    const bool loaded = co_await RavoAds::RavoNativeAdsCore::Instance().LoadNativeAdsData(
        RavoAds::RavoNativeAdsCore::AdsCallback::Bind(this, &IconAds::OnAdsLoaded), 0,
        isShowDifferent);
    if (loaded) {
        engine::Debug::Log("Load111 Successful");
        WaitForSecondsToShowRavoAds(kRefreshSeconds, false);
        co_return;
    }
    // Not cancellable: a click meanwhile starts a second chain, which merges at the next load.
    co_await engine::Delay(kRetrySeconds);
    engine::Debug::Log("Load111 Failed");
    SendAdEvent(engine::AnalyticsAdAction::FailedShow, engine::AnalyticsAdError::InternalError);
    WaitForSecondsToShowRavoAds(0, false);
}

void IconAds::ShowIcon(bool on) {
    if (icon) {
        icon->gameObject().SetActive(on);
    }
    if (pedestal) {
        pedestal->SetActive(on);
    }
    // Has to follow the activation above, because IconVisible reads the state that was just set.
    if (on) {
        ReportImpressionIfSeen();
    }
}

bool IconAds::IconVisible() const {
    // An icon that is switched on beneath an inactive parent does not count as visible.
    return icon && icon->gameObject().activeInHierarchy();
}

void IconAds::ReportImpressionIfSeen() {
    if (unreportedAd_ && IconVisible()) {
        // The document is handed over and the field cleared, so one delivery fires its impression
        // trackers at most once, however often the icon is shown again.
        FireImpressionTrackers(std::move(unreportedAd_)).BindTo(*this).Forget();
        unreportedAd_.reset();
    }
}

void IconAds::FitPicture(const engine::Sprite& sprite) {
    auto* rect = icon ? icon->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const auto& texture = sprite.texture();
    // Keeps the divisions below away from zero; the icon then simply keeps its current size.
    if (!rect || !texture || texture->width() <= 0 || texture->height() <= 0 || width <= 0.0f ||
        height <= 0.0f) {
        return;
    }
    // Fit inside the reference box taken at start, never inside the previous ad's size, so
    // that the icon keeps its size over a session.
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    // The relatively wider picture is bound by the width, any other by the height. In a 200 x 100
    // box (ratio 2), an 800 x 200 picture (ratio 4) becomes 200 x 50, and a 400 x 400 one becomes
    // 100 x 100.
    const engine::Vector2 size = tw / th > width / height
                                     ? engine::Vector2(width, width * th / tw)
                                     : engine::Vector2(height * tw / th, height);
    rect->setSizeDelta(size);
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size.y);
}

void IconAds::OnAdsLoaded(std::string title, std::shared_ptr<engine::Sprite> image, std::string url,
                          RavoAds::JsonDocument jsonnode) {
    isLoaded = true;
    targetUrl = std::move(url);
    // Copied, because jsonnode is moved into unreportedAd_ further down; a click reads its
    // trackers from this copy.
    adm = jsonnode;
    // Without a picture (the download failed) the icon keeps the previous one.
    if (image && icon) {
        icon->setSprite(image);
        FitPicture(*image);
        // Released only after the icon has switched to the new sprite, so that the icon is not
        // left pointing at a released image.
        RavoAds::ReleaseAdImage(shownImage_);
        shownImage_ = std::move(image);
    } else {
        // Also reached when a picture came but there is no icon to take it; it is released here
        // since nothing will show it.
        RavoAds::ReleaseAdImage(image);
    }
    // A newer ad replaces one that was never seen: only what is shown is reported.
    unreportedAd_ = std::move(jsonnode);
    if (IsIconScene(engine::SceneManager::GetActiveScene().name())) {
        ShowIcon(true);
    } else {
        ReportImpressionIfSeen();
    }
}

// Owns its document, so a newer ad arriving during the awaits does not change the list being
// worked through. The requests go out one after another, and a missing answer does not stop the
// rest.
engine::Task<> IconAds::FireImpressionTrackers(RavoAds::JsonDocument document) {
    if (!document) {
        co_return;
    }
    for (const std::string& entry : RavoAds::BidAnswerReader::ImpTrackers(*document)) {
        engine::Debug::Log("Url:   " + entry);
        const std::optional<std::string> answer =
            co_await RavoAds::HttpHelper::Instance().GetString(entry);
        BaseSpace::JvqLog::Log("impTracker result;" + OrEmpty(answer) + "   Url:  " + entry);
    }
}

void IconAds::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    engine::Debug::Log("Icon Scene Name :" + scene.name());
    // Tests the active scene, not the one passed in, so a scene loaded on top without becoming
    // active does not hide the icon.
    if (IsIconScene(engine::SceneManager::GetActiveScene().name())) {
        engine::Debug::Log("Icon Scene Load Level");
        if (isLoaded) {
            ShowIcon(true);
        }
        return;
    }
    ShowIcon(false);
}

void IconAds::OnClick() {
    ClickAsync().BindTo(*this).Forget();
}

engine::Task<> IconAds::ClickAsync() {
    engine::Debug::Log("targetUrl:" + targetUrl);
    // Sent before the link is checked, so a click without a link is counted too.
    SendAdEvent(engine::AnalyticsAdAction::Clicked);
    engine::Debug::Log("Icon click event sent to the analytics service");
    if (targetUrl.empty()) {
        co_return;
    }
    engine::Debug::Log("targetUrl  1:" + targetUrl);
    engine::UrlOpener::OpenURL(targetUrl);
    if (iconController && iconController->canReceiveAward) {
        iconController->OpenRewardPanel();
    }
    // A local copy, since a refresh during the awaits may replace adm while the clicked ad's
    // trackers are still being requested.
    if (const RavoAds::JsonDocument clicked = adm) {
        for (const std::string& entry : RavoAds::BidAnswerReader::ClickTrackers(*clicked)) {
            const std::optional<std::string> answer =
                co_await RavoAds::HttpHelper::Instance().GetString(entry);
            BaseSpace::JvqLog::Log("clickTracker Result: " + OrEmpty(answer) +
                                   "    Url:   " + entry);
        }
    }
    // Tested once the tracker requests are done, not at the moment of the click.
    if (_cooldown && _cooldown->IsCoolingDown()) {
        engine::Debug::Log("Link refresh is cooling down...");
        co_return;
    }
    engine::Debug::Log("Link start refresh!");
    // Replaces the refresh that is waiting out its 60 s, and asks for a different ad.
    WaitForSecondsToShowRavoAds(0, true);
}
