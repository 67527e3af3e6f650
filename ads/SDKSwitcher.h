#pragma once
// Picks the ad network from the analytics service's A/B test once the remote configuration has
// arrived: the mediation manager (control variant, and every device outside the test) or the
// bridge manager (test variant, which also shows the icon ad). The winner is enabled, which
// starts it as BaseAdsManager::INSTANCE; the loser's component is destroyed. The chosen network
// is also tagged on the player's analytics as custom dimension 01.
//
// Acts on the first remote-configuration event that picks a network; later events are only
// logged. The event may be raised on the service's own thread: the choice always runs on the
// main thread. Lives for the whole run.
#include <string>
#include <string_view>

#include "ads/BaseAdsManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/sdk/GameAnalyticsSdk.h"

class SDKSwitcher : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "SDKSwitcher";

    SDKSwitcher() = default;
    SDKSwitcher(const SDKSwitcher& other);

    engine::Handle<engine::GameObject> icon;  // the icon ad's object; may be empty
    engine::Handle<BaseAdsManager> maxAdsManager;
    engine::Handle<BaseAdsManager> overSeasAdsManager;
    std::string abTestingId;
    std::string abTestingVariantId;

    void Awake() override;
    void OnDestroy() override;

    // The remote configuration arrived (main thread).
    void OnRemoteConfigsUpdated();

  private:
    void LogAssignment();
    void UseBridge();
    void UseMediation(bool targetTest);

    engine::GameAnalyticsSdk::Listener listener_;
    bool chosen_ = false;
};
