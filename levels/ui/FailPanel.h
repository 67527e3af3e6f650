#pragma once
// The failure panel: a darkening backdrop with an effect, the failed level reported, and a
// retry that rebuilds the level.
#include <string_view>

#include "core/PanelBase.h"
#include "platform/engine/Handle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"

class FailPanel : public PanelBase {
  public:
    static constexpr std::string_view kTypeName = "FailPanel";
    static constexpr float kDarkenSeconds = 0.5f;
    static constexpr float kDarkAlpha = 0.6666667f;

    engine::Handle<engine::Button> retryButton;
    engine::Handle<engine::ParticleSystem> fx;

    void Retry();

    void Awake() override;
    void OnEnable() override;
};
