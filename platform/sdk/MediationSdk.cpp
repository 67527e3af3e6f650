/*
 * Plays both sides of an ad SDK: it logs the game's calls, can make them throw, and fans callbacks
 * out to subscribers through the dispatcher. A logged call goes through Call first; loads and
 * shows then reach ScriptLoad or ScriptShow, which answer only if a script is set. Those answers,
 * like events fired by tests, pass through Fire, which updates ready_ at once, and then Deliver,
 * which finds the matching subscribers and forwards revenue to GameAnalyticsSdk. The mutex guards
 * the state and is released before any step that may run a listener or lock it again.
 */
#include "platform/sdk/MediationSdk.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/sdk/GameAnalyticsSdk.h"

namespace engine {
namespace {

constexpr std::string_view kNetworkName = "AppLovin";

// Builds the log line of a callback. A paid event on unit u1 with revenue 0.01 and precision exact
// ends in "u1, 0.01 exact)". Of an error only the code is written, not its message.
std::string Describe(const MediationCallback& callback) {
    std::string text = fmt::format("<- {}({}, {}", ToText(callback.event), ToText(callback.format),
                                   callback.adUnitId);
    if (!callback.error.code.empty()) {
        text += ", " + callback.error.code;
    }
    if (callback.event == MediationAdEvent::RevenuePaid) {
        text += fmt::format(", {} {}", callback.adInfo.revenue, callback.adInfo.revenuePrecision);
    }
    return text + ")";
}

}  // namespace

MediationSdk& MediationSdk::Instance() {
    static MediationSdk sdk;
    return sdk;
}

// ---- what the game calls ----

bool MediationSdk::IsInitialized() const {
    const std::lock_guard lock(mutex_);
    return initialized_;
}

void MediationSdk::SetSdkKey(std::string key) {
    // The key is an account secret: the log notes that one was set, never what it is.
    Call(fmt::format("SetSdkKey(<{} characters>)", key.size()), "SetSdkKey");
    // Reached only if Call did not throw, so a scripted failure leaves the previous key in place.
    const std::lock_guard lock(mutex_);
    sdkKey_ = std::move(key);
}

// Never sets initialized_ itself. Without a script the initialisation hangs until
// CompleteInitialization is called; with one it completes a frame later.
void MediationSdk::InitializeSdk() {
    Call("InitializeSdk()", "InitializeSdk");
    bool scripted = false;
    {
        const std::lock_guard lock(mutex_);
        scripted = script_.has_value();
    }
    // The script is consulted only at this moment, so ClearScript during the wait does not cancel
    // the completion.
    if (scripted) {
        dispatcher_.DeliverAfterFrames(1, [this] { CompleteInitialization(); });
    }
}

MediationSdk::SubscriptionId MediationSdk::AddInitializedListener(InitListener listener) {
    const std::lock_guard lock(mutex_);
    // Both listener maps draw from this one counter, so an id is found in at most one of them and
    // Unsubscribe can try both. If Subscribe got 1, the next listener here gets 2.
    const SubscriptionId id = nextId_++;
    // A listener added after initialisation is not called on the spot; it waits for the next
    // CompleteInitialization.
    initListeners_.emplace(id, std::move(listener));
    return id;
}

MediationSdk::SubscriptionId MediationSdk::Subscribe(MediationAdFormat format,
                                                     MediationAdEvent event, Listener listener) {
    const std::lock_guard lock(mutex_);
    const SubscriptionId id = nextId_++;
    subscriptions_.emplace(id, Subscription{format, event, std::move(listener)});
    return id;
}

// An unknown or already removed id is ignored. A delivery that has already copied its listeners
// still calls the removed one.
void MediationSdk::Unsubscribe(SubscriptionId id) {
    const std::lock_guard lock(mutex_);
    subscriptions_.erase(id);
    initListeners_.erase(id);
}

void MediationSdk::LoadAd(MediationAdFormat format, const std::string& adUnitId) {
    Call(fmt::format("LoadAd({}, {})", ToText(format), adUnitId), "LoadAd");
    ScriptLoad(format, adUnitId);
}

bool MediationSdk::IsAdReady(MediationAdFormat format, const std::string& adUnitId) {
    Call(fmt::format("IsAdReady({}, {})", ToText(format), adUnitId), "IsAdReady");
    const std::lock_guard lock(mutex_);
    return ready_.count({format, adUnitId}) > 0;
}

void MediationSdk::ShowAd(MediationAdFormat format, const std::string& adUnitId) {
    Call(fmt::format("ShowAd({}, {})", ToText(format), adUnitId), "ShowAd");
    bool ready = false;
    {
        const std::lock_guard lock(mutex_);
        // Sampled before ScriptShow, whose Displayed event uses the ad up.
        ready = ready_.count({format, adUnitId}) > 0;
    }
    ScriptShow(format, adUnitId, ready);
}

void MediationSdk::CreateBanner(const std::string& adUnitId, MediationBannerPosition position) {
    Call(fmt::format("CreateBanner({}, {})", adUnitId, ToText(position)), "CreateBanner");
    {
        const std::lock_guard lock(mutex_);
        // The entry is created on first use. Creating a banner again changes only its position and
        // keeps its colour and shown flag.
        banners_[adUnitId].position = position;
    }
    ScriptLoad(MediationAdFormat::Banner, adUnitId);
}

void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    Call(fmt::format("SetBannerBackgroundColor({}, {}, {}, {}, {})", adUnitId, color.r, color.g,
                     color.b, color.a),
         "SetBannerBackgroundColor");
    const std::lock_guard lock(mutex_);
    banners_[adUnitId].background = color;
}

void MediationSdk::ShowBanner(const std::string& adUnitId) {
    Call("ShowBanner(" + adUnitId + ")", "ShowBanner");
    std::optional<double> scriptedRevenue;
    {
        const std::lock_guard lock(mutex_);
        banners_[adUnitId].shown = true;
        // Needs a loaded banner at the moment of the call: one shown before its load finishes
        // earns nothing from this call. As banners stay ready, each later ShowBanner under a
        // script earns again.
        if (script_ && ready_.count({MediationAdFormat::Banner, adUnitId}) > 0) {
            scriptedRevenue = script_->revenue;
        }
    }
    // A scripted banner that has loaded earns its impression when it shows.
    if (scriptedRevenue) {
        FireRevenue(MediationAdFormat::Banner, adUnitId, *scriptedRevenue, "exact");
    }
}

void MediationSdk::HideBanner(const std::string& adUnitId) {
    Call("HideBanner(" + adUnitId + ")", "HideBanner");
    const std::lock_guard lock(mutex_);
    banners_[adUnitId].shown = false;
}

// ---- the SDK's side ----

void MediationSdk::CompleteInitialization() {
    std::vector<InitListener> listeners;
    {
        const std::lock_guard lock(mutex_);
        // Set before the delivery, so a listener that asks IsInitialized gets true.
        initialized_ = true;
        for (const auto& [id, listener] : initListeners_) {
            // Copied at the time of the call, unlike ad subscribers, which Deliver picks when the
            // callback runs. An init listener removed while the delivery is pending is still
            // called.
            listeners.push_back(listener);
        }
    }
    dispatcher_.Deliver([this, listeners = std::move(listeners)] {
        log_.Append("<- SdkInitialized()");
        for (const InitListener& listener : listeners) {
            listener();
        }
    });
}

void MediationSdk::Fire(MediationCallback callback) {
    {
        const std::lock_guard lock(mutex_);
        // Holds its own copy of the unit id, as the callback is moved away at the end.
        const UnitKey key{callback.format, callback.adUnitId};
        if (callback.event == MediationAdEvent::Loaded) {
            ready_.insert(key);
        } else if (callback.event == MediationAdEvent::Displayed &&
                   callback.format != MediationAdFormat::Banner) {
            // Other formats spend their ad when displayed and need a new load; a banner stays
            // ready. Erasing a unit that was not ready does nothing.
            ready_.erase(key);
        }
    }
    // Comes after the readiness update, so a Loaded listener that calls IsAdReady finds the unit
    // ready.
    Deliver(std::move(callback));
}

void MediationSdk::FireEvent(MediationAdFormat format, MediationAdEvent event,
                             const std::string& adUnitId) {
    Fire(MediationCallback{format, event, adUnitId, AdInfoFor(format, adUnitId), {}});
}

void MediationSdk::FireLoadFailed(MediationAdFormat format, const std::string& adUnitId,
                                  MediationErrorInfo error) {
    // The ad info stays empty, and readiness is untouched: an ad loaded earlier can still be
    // shown.
    Fire(MediationCallback{format, MediationAdEvent::LoadFailed, adUnitId, {}, std::move(error)});
}

void MediationSdk::FireRevenue(MediationAdFormat format, const std::string& adUnitId,
                               double revenue, std::string precision) {
    MediationAdInfo info = AdInfoFor(format, adUnitId);
    info.revenue = revenue;
    info.revenuePrecision = std::move(precision);
    Fire(MediationCallback{format, MediationAdEvent::RevenuePaid, adUnitId, std::move(info), {}});
}

MediationAdInfo MediationSdk::AdInfoFor(MediationAdFormat format,
                                        const std::string& adUnitId) const {
    MediationAdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = std::string(FormatLabel(format));
    info.networkName = std::string(kNetworkName);
    // Events fired through FireEvent carry these two values as they are; FireRevenue overwrites
    // both.
    info.revenue = -1.0;
    info.revenuePrecision = "undefined";
    return info;
}

void MediationSdk::SetReady(MediationAdFormat format, const std::string& adUnitId, bool ready) {
    const std::lock_guard lock(mutex_);
    if (ready) {
        // Changes readiness without firing an event, so listeners are not told.
        ready_.insert({format, adUnitId});
    } else {
        ready_.erase({format, adUnitId});
    }
}

void MediationSdk::FailCalls(std::string call, std::string message) {
    const std::lock_guard lock(mutex_);
    // The name must match the one the method passes to Call, or nothing fails. CreateBanner starts
    // its load without going through LoadAd, so failing "LoadAd" does not affect it.
    failing_.insert_or_assign(std::move(call), std::move(message));
}

void MediationSdk::StopFailing(std::string_view call) {
    const std::lock_guard lock(mutex_);
    if (const auto it = failing_.find(call); it != failing_.end()) {
        failing_.erase(it);
    }
}

void MediationSdk::SetScript(SdkAdScript script) {
    const std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

void MediationSdk::ClearScript() {
    const std::lock_guard lock(mutex_);
    // Loads and shows already scheduled keep their own copy of the script and still answer.
    script_.reset();
}

void MediationSdk::AttachTo(Runtime& runtime) {
    dispatcher_.AttachTo(runtime);
}

std::optional<std::string> MediationSdk::sdkKey() const {
    const std::lock_guard lock(mutex_);
    return sdkKey_;
}

bool MediationSdk::bannerShown(const std::string& adUnitId) const {
    const std::lock_guard lock(mutex_);
    // Looked up with find rather than operator[], so asking about an unknown unit creates no entry
    // and reports it as not shown.
    const auto it = banners_.find(adUnitId);
    return it != banners_.end() && it->second.shown;
}

std::optional<Color> MediationSdk::bannerBackground(const std::string& adUnitId) const {
    const std::lock_guard lock(mutex_);
    const auto it = banners_.find(adUnitId);
    // Empty both for an unknown unit and for a banner whose colour was never set.
    return it == banners_.end() ? std::nullopt : it->second.background;
}

std::size_t MediationSdk::listenerCount() const {
    const std::lock_guard lock(mutex_);
    return subscriptions_.size() + initListeners_.size();
}

void MediationSdk::Reset() {
    dispatcher_.Reset(SdkDelivery::MainThread);
    const std::lock_guard lock(mutex_);
    initialized_ = false;
    sdkKey_.reset();
    // nextId_ is left alone on purpose of the id rule: an id from before the reset cannot remove a
    // subscription made after it.
    subscriptions_.clear();
    initListeners_.clear();
    ready_.clear();
    banners_.clear();
    failing_.clear();
    script_.reset();
    log_.Clear();
    log_.SetObserver(nullptr);
}

// ---- inside ----

void MediationSdk::Call(std::string text, std::string_view name) {
    // Logged before the failure check, so a call that throws is still on record.
    log_.Append(std::move(text));
    ThrowIfFailing(name);
}

void MediationSdk::ThrowIfFailing(std::string_view name) const {
    const std::lock_guard lock(mutex_);
    if (const auto it = failing_.find(name); it != failing_.end()) {
        // The exception copies the message, and unwinding releases the mutex, so a handler may
        // call StopFailing at once.
        throw std::runtime_error(it->second);
    }
}

void MediationSdk::Deliver(MediationCallback callback) {
    dispatcher_.Deliver([this, callback = std::move(callback)] {
        log_.Append(Describe(callback));
        std::vector<Listener> listeners;
        {
            const std::lock_guard lock(mutex_);
            // Subscribers are chosen when the delivery runs, so changes made while it was pending
            // count. Ids rise and the map is ordered by them, so listeners run in the order they
            // subscribed.
            for (const auto& [id, subscription] : subscriptions_) {
                if (subscription.format == callback.format &&
                    subscription.event == callback.event) {
                    listeners.push_back(subscription.listener);
                }
            }
        }
        // Works on copies with the mutex free, so a listener may subscribe, unsubscribe or show
        // another ad; such changes do not affect this round.
        for (const Listener& listener : listeners) {
            listener(callback);
        }
        // Analytics hears of the revenue after the listeners, on the same thread, and itself drops
        // it if the game has not subscribed.
        if (callback.event == MediationAdEvent::RevenuePaid) {
            const MediationAdInfo& info = callback.adInfo;
            GameAnalyticsSdk::Instance().ReportMediationImpression(
                {info.networkName, info.adUnitIdentifier, info.adFormat, info.revenue,
                 info.revenuePrecision});
        }
    });
}

void MediationSdk::ScriptLoad(MediationAdFormat format, const std::string& adUnitId) {
    std::optional<SdkAdScript> script;
    {
        const std::lock_guard lock(mutex_);
        // The load keeps this copy, so a later SetScript does not change an answer already on its
        // way.
        script = script_;
    }
    if (!script) {
        return;
    }
    dispatcher_.DeliverAfterFrames(script->loadFrames, [this, format, adUnitId, script] {
        // With loadFrames 3 and fill true, the unit is still not ready when LoadAd returns; Loaded
        // is fired after three frames. The event then goes through Deliver, so the delivery
        // setting decides where listeners run.
        if (script->fill) {
            FireEvent(format, MediationAdEvent::Loaded, adUnitId);
        } else {
            FireLoadFailed(format, adUnitId, {script->failureCode, "No fill"});
        }
    });
}

void MediationSdk::ScriptShow(MediationAdFormat format, const std::string& adUnitId, bool ready) {
    std::optional<SdkAdScript> script;
    {
        const std::lock_guard lock(mutex_);
        script = script_;
    }
    if (!script) {
        return;
    }
    if (!ready) {
        // Answers without waiting for showFrames, and neither revenue nor a Hidden event follows.
        Fire(MediationCallback{format,
                               MediationAdEvent::DisplayFailed,
                               adUnitId,
                               AdInfoFor(format, adUnitId),
                               {"AdNotReady", "No ad to show"}});
        return;
    }
    // Displayed goes first and uses the ad up, then the revenue is paid. Both are fired during the
    // ShowAd call; only the closing events wait for showFrames.
    FireEvent(format, MediationAdEvent::Displayed, adUnitId);
    FireRevenue(format, adUnitId, script->revenue, "exact");
    dispatcher_.DeliverAfterFrames(script->showFrames, [this, format, adUnitId, script] {
        if (format == MediationAdFormat::Rewarded) {
            // The ad never closes: no reward and no Hidden event, though its revenue has already
            // been paid.
            if (script->reward == SdkAdScript::Reward::Never) {
                return;
            }
            // Grant gives ReceivedReward and then Hidden; a value that is neither Grant nor Never
            // gives Hidden alone. Formats other than Rewarded ignore this setting and just hide.
            if (script->reward == SdkAdScript::Reward::Grant) {
                FireEvent(format, MediationAdEvent::ReceivedReward, adUnitId);
            }
        }
        FireEvent(format, MediationAdEvent::Hidden, adUnitId);
    });
}

}  // namespace engine
