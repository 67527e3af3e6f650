#pragma once
// Where the icon's timed reward puts its gems. The gem counters belong to the level library,
// which sits above this one, so it installs the way gems are paid in the open scene (its
// counter's fly-in and count-up); until then, or when no counter is open, the gems go
// straight to the stored balance ("SavedGemNum"), which is left unsaved.
#include <functional>

class IconRewardPayment {
  public:
    // True when it paid the gems through a counter of the open scene.
    using Payer = std::function<bool(int amount)>;

    static void Install(Payer payer);
    static void Pay(int amount);

  private:
    static Payer& Installed();
};
