/*
 * Turns a remote-configuration event into one lasting choice between two ad manager components.
 * Awake registers a listener that hops to the main thread, where OnRemoteConfigsUpdated reads the
 * test and variant ids and calls UseBridge or UseMediation. Both set chosen_ first, which closes
 * the choice for later events. The delayed LogAssignment refreshes and logs the same ids but
 * chooses nothing.
 */
#include "ads/SDKSwitcher.h"

#include "ads/GlobalProperties.h"
#include "ads/MainThreadRelay.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"

namespace {

constexpr float kAssignmentLogDelay = 1.0f;

engine::GameAnalyticsSdk& Analytics() {
    return engine::GameAnalyticsSdk::Instance();
}

}  // namespace

// listener_ and chosen_ are left at their defaults: a copy registers its own listener in Awake and
// makes its own choice.
SDKSwitcher::SDKSwitcher(const SDKSwitcher& other)
    : engine::Component(other),
      icon(other.icon),
      maxAdsManager(other.maxAdsManager),
      overSeasAdsManager(other.overSeasAdsManager),
      abTestingId(other.abTestingId),
      abTestingVariantId(other.abTestingVariantId) {}

void SDKSwitcher::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    // A plain closure: the service may raise the event on any thread, and only the main
    // thread may ask whether the switcher still exists.
    const MainThreadRelay<SDKSwitcher> relay(*this);
    listener_ = engine::GameAnalyticsSdk::Listener(
        [relay] { relay.Run([](SDKSwitcher& switcher) { switcher.OnRemoteConfigsUpdated(); }); });
    // Kept as a member because OnDestroy must pass the same listener to remove it.
    Analytics().AddRemoteConfigsListener(listener_);
    Invoke("LogAssignment", kAssignmentLogDelay, [this] { LogAssignment(); });
}

void SDKSwitcher::OnDestroy() {
    Analytics().RemoveRemoteConfigsListener(listener_);
}

void SDKSwitcher::LogAssignment() {
    abTestingId = Analytics().GetABTestingId();
    abTestingVariantId = Analytics().GetABTestingVariantId();
    engine::Debug::Log("abTestingId " + abTestingId);
    engine::Debug::Log("abTestingVariantId " + abTestingVariantId);
}

void SDKSwitcher::OnRemoteConfigsUpdated() {
    abTestingId = Analytics().GetABTestingId();
    engine::Debug::Log(" Remote abTestingId " + abTestingId);
    abTestingVariantId = Analytics().GetABTestingVariantId();
    engine::Debug::Log("Remote abTestingVariantId " + abTestingVariantId);
    // Tested only after the ids are refreshed, so the fields follow later events even though the
    // network no longer changes.
    if (chosen_) {
        engine::Debug::Log("SDKSwitcher: the ad network is chosen already; update ignored");
        return;
    }
    // A deployment without a test id has no test: no device can be in it.
    const std::string target = GlobalProperties::targetId();
    // With target "t1", a device in "t2" or in no test gets mediation. A device in "t1" is decided
    // by its variant, and one matching neither name leaves chosen_ false, so a later event can
    // still choose.
    if (target.empty() || abTestingId != target) {
        UseMediation(false);
    } else if (abTestingVariantId == GlobalProperties::ravo) {
        UseBridge();
    } else if (abTestingVariantId == GlobalProperties::max) {
        UseMediation(true);
    }
    // Any other variant of the target test leaves both networks off.
}

void SDKSwitcher::UseBridge() {
    chosen_ = true;
    if (engine::GameObject* iconObject = icon.get()) {
        iconObject->SetActive(true);
    }
    Analytics().SetCustomDimension01("RAVOSeas");
    engine::Debug::Log("test Ravo");
    BaseAdsManager* const bridge = overSeasAdsManager.get();
    if (!bridge) {
        return;
    }
    // The bridge is enabled before the mediation manager is disabled and destroyed. Without a
    // bridge manager the mediation manager is left as it was.
    bridge->setEnabled(true);
    BaseAdsManager* const mediation = maxAdsManager.get();
    if (!mediation) {
        return;
    }
    mediation->setEnabled(false);
    engine::Destroy(*mediation);
}

// targetTest only affects the log; the managers are switched the same way for the control variant
// and for devices outside the test.
void SDKSwitcher::UseMediation(bool targetTest) {
    chosen_ = true;
    if (engine::GameObject* iconObject = icon.get()) {
        iconObject->SetActive(false);
    }
    Analytics().SetCustomDimension01("MAX");
    if (!targetTest) {
        engine::Debug::Log("Remote  Not TargetId");
    }
    engine::Debug::Log("test MAX");
    BaseAdsManager* const bridge = overSeasAdsManager.get();
    if (!bridge) {
        return;
    }
    bridge->setEnabled(false);
    BaseAdsManager* const mediation = maxAdsManager.get();
    if (!mediation) {
        return;
    }
    mediation->setEnabled(true);
    engine::Destroy(*bridge);
}
