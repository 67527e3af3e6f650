#pragma once
// What the ad managers report to the testers' ad-timer overlay: the pacing values in force and
// the interstitial, idle, forced-interstitial and banner timers. The overlay derives from this
// and takes `instance` when it is created. The managers test `instance` before every report,
// so a build or scene without the overlay simply reports nothing.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class AdTimerOverlay : public engine::Component {
  public:
    // Idle, forced, interstitial: the order of the managers' pacing arrays.
    using PacingValues = std::array<float, 3>;

    // The live overlay; empty when there is none.
    static inline engine::Handle<AdTimerOverlay> instance;

    virtual void initData(const PacingValues& num) {}
    virtual void initRemoteData(const PacingValues& num) {}
    virtual void setInterTime() {}
    virtual void updateAFKTimeInterval(float timeafk) {}
    virtual void updateForceTimeInterval(float time) {}
    virtual void resetForceTime() {}
    virtual void setBannerTime() {}

  protected:
    AdTimerOverlay() = default;
    AdTimerOverlay(const AdTimerOverlay&) = default;
};
