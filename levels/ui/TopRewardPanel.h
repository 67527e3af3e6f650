#pragma once
// The chest room's pop-up for a won ball trail: its body pops in, then its close button. While
// it is up every CloseImage picture drops behind it.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"

class TopRewardPanel : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "TopRewardPanel";

    engine::Handle<engine::GameObject> bg;  // the pop-up body
    engine::Handle<engine::Button> closeButton;

    void Close();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static void BroadcastShown(bool picturesShown);
};
