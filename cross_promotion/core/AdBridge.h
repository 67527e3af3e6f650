#pragma once
// The module's host bridge: the host lends the module a rewarded advertisement and a gem grant,
// and the module asks for both through it; it never calls the game directly. The hooks live for
// the process: a provider set by one scene's object stays stored after that object is gone
// (a delegate bound to a destroyed object is skipped, never called).
#include "platform/engine/Delegate.h"

namespace CrossPromotion {

class AdBridge {
  public:
    using Action = engine::Delegate<void()>;
    using ShowRewardAdHandler = engine::Delegate<void(Action)>;
    using AddDiamondsHandler = engine::Delegate<void(int)>;

    AdBridge() = delete;

    // Stores the host's rewarded-ad provider (an empty handler clears it): it shows an ad and
    // runs the action it is given only when the reward is earned.
    static void ConfigureShowRewardAd(ShowRewardAdHandler handler);
    // Whether a rewarded-ad provider is stored.
    static bool IsConfigured();
    // Asks the provider for a rewarded ad; `onSuccess` runs when it pays. Without a provider,
    // or when the provider fails, it is logged and `onSuccess` never runs.
    static void RequestRewardAd(Action onSuccess);

    // Stores the host's gem grant; the last call wins.
    static void ConfigureAddDiamonds(AddDiamondsHandler handler);
    // Asks the host for `amount` gems (nothing for 0 or less); a failing grant is logged.
    static void AddDiamonds(int amount);

    static void ResetForTests();

  private:
    static ShowRewardAdHandler& RewardProvider();
    static AddDiamondsHandler& Provider();
};

}  // namespace CrossPromotion
