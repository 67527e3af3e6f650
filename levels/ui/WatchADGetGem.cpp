/*
 * Turns a click into a rewarded ad and a granted ad into gems. Awake hooks the click,
 * WatchADAddGem logs it and asks for the ad with GrantGems as the callback, and GrantGems logs the
 * ad, pays and then broadcasts. The payment therefore depends on the callback, not on the click.
 */
#include "levels/ui/WatchADGetGem.h"

#include "ads/BaseAdsManager.h"
#include "core/MyEventCenter.h"
#include "levels/LevelAnalytics.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/sdk/SocialSdk.h"

void WatchADGetGem::Awake() {
    _button = GetComponent<engine::Button>();
    if (engine::Button* button = _button.get()) {
        button->onClick().AddListener(
            engine::Delegate<void()>::Bind(this, &WatchADGetGem::WatchADAddGem));
    }
}

void WatchADGetGem::WatchADAddGem() {
    LevelAnalytics::SendNamed("click_adgemunlockskin");
    // Owned by the button: a grant that arrives after the shop is gone pays nothing twice.
    BaseAdsManager::INSTANCE().ShowRewardAds(
        BaseAdsManager::RewardType::GetGem,
        BaseAdsManager::RewardCallback::Owned(*this, [this] { GrantGems(); }));
}

void WatchADGetGem::GrantGems() {
    LevelAnalytics::SendAd(engine::AnalyticsAdAction::Show, engine::AnalyticsAdType::RewardedVideo,
                           "WatchADAddGem");
    engine::SocialSdk::Instance().LogAppEvent("Ad_complete");
    MyUIManager* ui = MyUIManager::Instance();
    // Null both when there is no UI manager and when its panel is unset, so one test covers both.
    if (CoinTweenPanel* wallet = ui ? ui->coinTweenPanel.get() : nullptr) {
        wallet->AddCoin(kRewardGems);
    } else {
        // Paid like every other fallback: straight into the stored balance.
        CoinTweenPanel::CreditStored(kRewardGems);
    }
    // Follows the payment, since the raffle button's state depends on the gems.
    MyEventCenter::Broadcast(MyEventType::InitializeRaffleButton);
}
