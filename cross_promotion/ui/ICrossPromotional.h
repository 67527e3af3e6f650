#pragma once
// What a promoted-games list offers: refreshing its games and running its refresh timer.
#include "platform/async/Task.h"

namespace CrossPromotion::UI {

class ICrossPromotional {
  public:
    virtual ~ICrossPromotional() = default;
    virtual engine::Task<> RefreshAppGameItem() = 0;
    virtual void StartRefreshTimer(float duration) = 0;
    virtual void StopRefreshTimer() = 0;
    virtual void ResetRefreshTimer() = 0;
};

}  // namespace CrossPromotion::UI
