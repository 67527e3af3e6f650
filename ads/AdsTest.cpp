/*
 * Turns the testers' button presses into calls on the ad code. The debug panel goes straight to
 * the bridge's Java class, the interstitial goes through whichever manager
 * BaseAdsManager::INSTANCE returns, and the banner and app-open buttons use the bridge manager's
 * own handle, which is checked at each press.
 */
#include "ads/AdsTest.h"

#include <exception>

#include "ads/BaseAdsManager.h"
#include "ads/OverseasAdsManager.h"
#include "platform/engine/Debug.h"
#include "platform/java/CurrentActivity.h"
#include "platform/java/JavaClass.h"

namespace {

// INSTANCE gives a do-nothing manager rather than a null one, so "null" in the log means that no
// ad network is registered.
std::string Describe(const BaseAdsManager& manager) {
    return manager.IsAdNetwork() ? manager.ToString() : std::string("null");
}

}  // namespace

void AdsTest::ShoMediation() {
    engine::java::JavaObject activity;
    try {
        activity = engine::java::JavaClass(playerClass)
                       .GetStatic<engine::java::JavaObject>(engine::java::kCurrentActivityField);
    } catch (const std::exception& error) {
        engine::Debug::LogException(error, "AdsTest: no Android activity");
        return;
    }
    // The lookup can also end without an exception but with no activity, and the bridge call below
    // needs one.
    if (activity.IsNull()) {
        engine::Debug::LogError("AdsTest: the player class has no current activity");
        return;
    }
    engine::java::JavaClass(kBridgeManagerClass).CallStatic("OpenDebugPlane", activity);
}

void AdsTest::ShowInterstitial() {
    BaseAdsManager& ads = BaseAdsManager::INSTANCE();
    engine::Debug::Log("InterstitialAdActivity  ShowInterstitial  " + Describe(ads));
    ads.ShowNormalInterstitial();
}

void AdsTest::ShowBanner() {
    engine::Debug::Log("AppOpenAdActivity  ShowBanner");
    if (OverseasAdsManager* bridge = OverseasAdsManager::instance.get()) {
        bridge->ShowBanner();
    }
}

void AdsTest::ShowOpenApp() {
    engine::Debug::Log("AppOpenAdActivity  Show Open App");
    engine::Debug::Log("AppOpenAdActivity  " + Describe(BaseAdsManager::INSTANCE()));
    if (OverseasAdsManager* bridge = OverseasAdsManager::instance.get()) {
        bridge->ShowOpenApp();
    }
}
