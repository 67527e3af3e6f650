#pragma once
// The character panel of a guide: it pops in when it starts.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/CanvasGroup.h"

class OldManCtrl : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "OldManCtrl";

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::GameObject> rect;
    engine::Handle<engine::GameObject> parkGuidePanel;  // kept for the scene; unused

    void Start() override;
};
