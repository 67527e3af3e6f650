#pragma once
// The manager that BaseAdsManager::INSTANCE stands for while no ad network runs: before the
// network switcher has chosen one, when it chose none, and after the chosen one is destroyed.
// It belongs to no scene object, shows nothing, is never ready and never pays, and it leaves
// the shared reward state alone.
#include "ads/BaseAdsManager.h"

class NullAdsManager final : public BaseAdsManager {
  public:
    NullAdsManager() = default;

    bool IsAdNetwork() const override { return false; }
    bool RewardedAdsIsReady() override { return false; }
};
