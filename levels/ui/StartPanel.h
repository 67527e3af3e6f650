#pragma once
// The start overlay laid over a new level: the first press anywhere fades it away; its home
// button rebuilds the current level instead.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

class StartPanel : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "StartPanel";
    static constexpr float kFadeSeconds = 0.1f;

    engine::Handle<engine::Button> homeButton;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void BackHome();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool fading_ = false;
};
