/*
 * Plays the Java side of an ad bridge by defining its classes on the fake runtime and calling the
 * game's proxies back. The class handlers store proxies, requested ids and show counts in one
 * shared state, which they keep alive themselves. With a script set, a request leads to ScriptLoad
 * and a show to ScriptShow, which starts the next load after closing; without one, callbacks come
 * only from CompleteInit, Fire and FireError. Callbacks go through a single process-wide
 * dispatcher, and the state's mutex is released before each hand-over, because inline delivery can
 * let a callback re-enter these handlers.
 */
#include "platform/sdk/FakeOverseasAdsBridge.h"

#include <array>
#include <mutex>
#include <optional>

#include "platform/sdk/SdkCallbackDispatcher.h"

namespace engine {
namespace {

using java::JavaArgs;
using java::JavaObject;
using java::JavaProxy;

// Must equal the number of Unit enumerators, which IndexOf turns straight into array positions:
// AppOpen is 0 and Banner is 3. A new unit needs this raised, or its index would run past the
// arrays.
constexpr std::size_t kUnits = 4;

std::size_t IndexOf(FakeOverseasAdsBridge::Unit unit) {
    return static_cast<std::size_t>(unit);
}

// The bridge's Java thread. Process-wide, so that no callback it runs can outlive it.
SdkCallbackDispatcher& JavaThread() {
    static SdkCallbackDispatcher dispatcher("OverseasAdsBridge", SdkDelivery::Worker);
    return dispatcher;
}

}  // namespace

namespace detail {

// What the handlers, the delayed script steps and the test-side methods share. The arrays are
// indexed through IndexOf.
struct OverseasAdsBridgeState {
    std::mutex mutex;
    std::shared_ptr<JavaProxy> initProxy;
    std::array<std::shared_ptr<JavaProxy>, kUnits> adProxies;
    std::array<JavaObject, kUnits> units;
    std::array<std::string, kUnits> requested;
    std::array<int, kUnits> shows{};
    // Set by a scripted fill and used up by a scripted show. The rewarded entry moves together
    // with rewardReady, which is what isReady answers.
    std::array<bool, kUnits> loaded{};
    bool rewardReady = false;
    // Empty means the bridge answers nothing by itself.
    std::optional<SdkAdScript> script;
};

}  // namespace detail

namespace {

using SharedState = std::shared_ptr<detail::OverseasAdsBridgeState>;
using Unit = FakeOverseasAdsBridge::Unit;

// Calls a proxy method the way the bridge does: on its thread, through the delivery.
void Invoke(java::FakeJavaRuntime* runtime, std::shared_ptr<JavaProxy> proxy, std::string method,
            JavaArgs args) {
    // Proxy, method and arguments are captured by value because the call may run after this
    // function has returned, on another thread.
    JavaThread().Deliver(
        [runtime, proxy = std::move(proxy), method = std::move(method), args = std::move(args)] {
            runtime->InvokeProxyWith(proxy, method, args);
        });
}

// Returns an owning copy, so the proxy stays alive for the call even if the game replaces it once
// the lock is released.
std::shared_ptr<JavaProxy> ProxyOf(const SharedState& state, Unit unit) {
    const std::lock_guard lock(state->mutex);
    return state->adProxies[IndexOf(unit)];
}

std::optional<SdkAdScript> ScriptOf(const SharedState& state) {
    const std::lock_guard lock(state->mutex);
    return state->script;
}

void FireUnit(java::FakeJavaRuntime* runtime, const SharedState& state, Unit unit,
              const std::string& method, JavaArgs args = {}) {
    // A unit without a proxy is skipped silently, so a scripted load or show still updates its
    // flags when nobody listens.
    if (std::shared_ptr<JavaProxy> proxy = ProxyOf(state, unit)) {
        Invoke(runtime, std::move(proxy), method, std::move(args));
    }
}

// A scripted load: the unit fills (the rewarded unit turns ready) or reports no fill.
void ScriptLoad(java::FakeJavaRuntime* runtime, const SharedState& state, Unit unit) {
    // The script is copied once per load. Replacing or clearing it while the load is pending does
    // not change how that load ends.
    const std::optional<SdkAdScript> script = ScriptOf(state);
    if (!script) {
        return;
    }
    JavaThread().DeliverAfterFrames(script->loadFrames, [runtime, state, unit, script] {
        // A failed load leaves the loaded flag as it was, so an earlier fill that has not been
        // shown stays available.
        if (!script->fill) {
            FireUnit(runtime, state, unit, "onAdError",
                     {script->failureNumber, std::string("no fill")});
            return;
        }
        {
            // The flags are set before onAdLoaded goes out, so a callback that asks isReady or
            // shows the ad at once already finds it loaded.
            const std::lock_guard lock(state->mutex);
            state->loaded[IndexOf(unit)] = true;
            if (unit == Unit::Rewarded) {
                state->rewardReady = true;
            }
        }
        FireUnit(runtime, state, unit, "onAdLoaded");
        // The banner class has no show method, so its exposure follows directly from the fill.
        if (unit == Unit::Banner) {
            FireUnit(runtime, state, unit, "onAdExpose");
        }
    });
}

// A scripted show: an interstitial or app-open ad exposes at once and closes later; a rewarded
// ad exposes (the reward) and closes once watched, or closes unwatched, or never answers. The
// bridge then loads the unit again by itself.
void ScriptShow(java::FakeJavaRuntime* runtime, const SharedState& state, Unit unit) {
    const std::optional<SdkAdScript> script = ScriptOf(state);
    if (!script) {
        return;
    }
    bool loaded = false;
    {
        // Reading and clearing the flag under one lock makes each fill good for one show. After
        // one load and two quick shows, the first show proceeds and the second gets onAdError with
        // -1, unless a new load has filled in between.
        const std::lock_guard lock(state->mutex);
        loaded = state->loaded[IndexOf(unit)];
        state->loaded[IndexOf(unit)] = false;
        if (unit == Unit::Rewarded) {
            state->rewardReady = false;
        }
    }
    // This path schedules no reload; the unit stays empty until the game requests it again or, for
    // the rewarded unit, SetRewardReady(true) is called.
    if (!loaded) {
        FireUnit(runtime, state, unit, "onAdError", {std::int32_t{-1}, std::string("not ready")});
        return;
    }
    // The rewarded unit is left out because its onAdExpose stands for the earned reward and must
    // wait until the ad has been watched.
    if (unit != Unit::Rewarded) {
        FireUnit(runtime, state, unit, "onAdExpose");
    }
    JavaThread().DeliverAfterFrames(script->showFrames, [runtime, state, unit, script] {
        if (unit == Unit::Rewarded) {
            // Leaves before onAdClose and before the reload, so the game hears nothing more about
            // this show and no new ad is loaded.
            if (script->reward == SdkAdScript::Reward::Never) {
                return;
            }
            if (script->reward == SdkAdScript::Reward::Grant) {
                FireUnit(runtime, state, unit, "onAdExpose");
            }
        }
        // With Grant, showFrames 2 and loadFrames 3, the game gets onAdExpose and onAdClose after
        // two frames and onAdLoaded about three frames later. ScriptLoad reads the script afresh,
        // so a ClearScript during the show ends this cycle after the close.
        FireUnit(runtime, state, unit, "onAdClose");
        ScriptLoad(runtime, state, unit);
    });
}

}  // namespace

FakeOverseasAdsBridge::FakeOverseasAdsBridge(java::FakeJavaRuntime& runtime)
    : runtime_(&runtime), state_(std::make_shared<detail::OverseasAdsBridgeState>()) {
    // The dispatcher outlives each bridge object, so its delivery mode and queue are reset before
    // the new classes can use it.
    JavaThread().Reset(SdkDelivery::Worker);
    DefineManager();
    DefineUnit(Unit::AppOpen, kAppOpenClass);
    DefineUnit(Unit::Interstitial, kInterstitialClass);
    DefineUnit(Unit::Rewarded, kRewardedClass);
    DefineUnit(Unit::Banner, kBannerClass);
}

FakeOverseasAdsBridge::~FakeOverseasAdsBridge() {
    // Queued steps hold a raw pointer to the runtime, so they must be gone before the runtime may
    // be destroyed.
    JavaThread().Reset(SdkDelivery::Worker);
}

void FakeOverseasAdsBridge::DefineManager() const {
    // A local copy lets the handlers capture the pointer itself instead of this, which they may
    // outlive.
    java::FakeJavaRuntime* runtime = runtime_;
    runtime_->DefineClass(kManagerClass)
        .Static("SetCallback",
                [state = state_](std::shared_ptr<JavaProxy> proxy) {
                    const std::lock_guard lock(state->mutex);
                    state->initProxy = std::move(proxy);
                })
        .Static("InitSdkByActivity",
                [runtime, state = state_](const JavaObject&, const std::string&, const std::string&,
                                          const std::string&) {
                    // Without a script, start-up stays unanswered until CompleteInit is called.
                    if (!ScriptOf(state)) {
                        return;
                    }
                    // The proxy is looked up when the frame has passed, not when the call is made,
                    // so a SetCallback that arrives just after InitSdkByActivity still gets
                    // onInitComplete.
                    JavaThread().DeliverAfterFrames(1, [runtime, state] {
                        std::shared_ptr<JavaProxy> proxy;
                        {
                            const std::lock_guard lock(state->mutex);
                            proxy = state->initProxy;
                        }
                        if (proxy) {
                            Invoke(runtime, proxy, "onInitComplete", {});
                        }
                    });
                })
        .Static("OpenDebugPlane", [](const JavaObject&) {});
}

// Builds one unit's class around a single object and closures over the shared state. The parts
// common to the units come first, then the switch adds the request and show methods under the
// names that unit uses.
void FakeOverseasAdsBridge::DefineUnit(Unit unit, const char* className) const {
    java::FakeJavaClass type = runtime_->DefineClass(className);
    const JavaObject object = type.NewObject(std::string(ToText(unit)) + "Ad@bridge");
    state_->units[IndexOf(unit)] = object;
    java::FakeJavaRuntime* runtime = runtime_;
    const SharedState state = state_;
    const auto request = [runtime, state, unit](const std::string& id) {
        {
            // The id is recorded whether or not a script is set, and in a scope of its own because
            // ScriptLoad locks the same mutex.
            const std::lock_guard lock(state->mutex);
            state->requested[IndexOf(unit)] = id;
        }
        ScriptLoad(runtime, state, unit);
    };
    const auto show = [runtime, state, unit] {
        {
            const std::lock_guard lock(state->mutex);
            // Counts show calls, not ads shown: a show that ends in "not ready" is included.
            ++state->shows[IndexOf(unit)];
        }
        ScriptShow(runtime, state, unit);
    };
    // Each getInstance call returns the same object, the one unitObject reports.
    type.Static("getInstance", [object] { return object; })
        .Method("Init", [](const JavaObject&) {})
        .Method("SetCallback", [state, unit](std::shared_ptr<JavaProxy> proxy) {
            const std::lock_guard lock(state->mutex);
            state->adProxies[IndexOf(unit)] = std::move(proxy);
        });
    switch (unit) {
        case Unit::Interstitial:
            type.Method("reqInterstitialAd", request).Method("showInterstitialAd", show);
            break;
        case Unit::Rewarded:
            type.Method("reqRewardAd", request)
                .Method("showRewardAd", show)
                .Method("isReady", [state] {
                    const std::lock_guard lock(state->mutex);
                    return state->rewardReady;
                });
            break;
        case Unit::AppOpen:
            // This unit gets its id separately from its load, so requestedId(AppOpen) changes with
            // SetPosId and not with reqAppOpenAd, which takes no id.
            type.Method("SetPosId",
                        [state](const std::string& id) {
                            const std::lock_guard lock(state->mutex);
                            state->requested[IndexOf(Unit::AppOpen)] = id;
                        })
                .Method("reqAppOpenAd",
                        [runtime, state] { ScriptLoad(runtime, state, Unit::AppOpen); })
                .Method("resumeReqAppOpenAd", [] {})
                .Method("resumeShowAppOpenAd", show);
            break;
        case Unit::Banner:
            // With no show method defined, the banner's showCount stays 0.
            type.Method("reqTemplateAd", request);
            break;
    }
}

bool FakeOverseasAdsBridge::CompleteInit() {
    std::shared_ptr<JavaProxy> proxy;
    {
        const std::lock_guard lock(state_->mutex);
        proxy = state_->initProxy;
    }
    if (!proxy) {
        return false;
    }
    // True means the callback was handed to the delivery, not that it has run; with deferred
    // delivery it waits for Pump.
    Invoke(runtime_, std::move(proxy), "onInitComplete", {});
    return true;
}

bool FakeOverseasAdsBridge::Fire(Unit unit, const std::string& method) {
    std::shared_ptr<JavaProxy> proxy = ProxyOf(state_, unit);
    if (!proxy) {
        return false;
    }
    Invoke(runtime_, std::move(proxy), method, {});
    return true;
}

bool FakeOverseasAdsBridge::FireError(Unit unit, std::int32_t code, const std::string& message) {
    std::shared_ptr<JavaProxy> proxy = ProxyOf(state_, unit);
    if (!proxy) {
        return false;
    }
    Invoke(runtime_, std::move(proxy), "onAdError", {code, message});
    return true;
}

void FakeOverseasAdsBridge::SetRewardReady(bool ready) {
    const std::lock_guard lock(state_->mutex);
    state_->rewardReady = ready;
    // Setting loaded as well lets a scripted show succeed after SetRewardReady(true) without any
    // load. No callback is fired here.
    state_->loaded[IndexOf(Unit::Rewarded)] = ready;
}

void FakeOverseasAdsBridge::SetScript(SdkAdScript script) {
    const std::lock_guard lock(state_->mutex);
    // Takes effect from the next start-up, load or show; requests made earlier without a script
    // are not answered afterwards.
    state_->script = std::move(script);
}

void FakeOverseasAdsBridge::ClearScript() {
    const std::lock_guard lock(state_->mutex);
    state_->script.reset();
}

void FakeOverseasAdsBridge::AttachTo(Runtime& runtime) {
    JavaThread().AttachTo(runtime);
}

void FakeOverseasAdsBridge::SetDelivery(SdkDelivery delivery) {
    JavaThread().SetDelivery(delivery);
}

std::size_t FakeOverseasAdsBridge::Pump() {
    return JavaThread().Pump();
}

void FakeOverseasAdsBridge::WaitIdle() {
    JavaThread().WaitIdle();
}

std::shared_ptr<JavaProxy> FakeOverseasAdsBridge::initProxy() const {
    const std::lock_guard lock(state_->mutex);
    return state_->initProxy;
}

std::shared_ptr<JavaProxy> FakeOverseasAdsBridge::adProxy(Unit unit) const {
    return ProxyOf(state_, unit);
}

java::JavaObject FakeOverseasAdsBridge::unitObject(Unit unit) const {
    const std::lock_guard lock(state_->mutex);
    return state_->units[IndexOf(unit)];
}

std::string FakeOverseasAdsBridge::requestedId(Unit unit) const {
    const std::lock_guard lock(state_->mutex);
    return state_->requested[IndexOf(unit)];
}

int FakeOverseasAdsBridge::showCount(Unit unit) const {
    const std::lock_guard lock(state_->mutex);
    return state_->shows[IndexOf(unit)];
}

std::string_view FakeOverseasAdsBridge::ToText(Unit unit) {
    switch (unit) {
        case Unit::AppOpen:
            return "AppOpen";
        case Unit::Interstitial:
            return "Interstitial";
        case Unit::Rewarded:
            return "Rewarded";
        case Unit::Banner:
            return "Banner";
    }
    // Reached only by a value outside the enumerators, for example one made by a cast.
    return "?";
}

}  // namespace engine
