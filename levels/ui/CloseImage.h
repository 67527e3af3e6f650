#pragma once
// Put on a scene picture that must drop behind the chest room's trail pop-up: while the pop-up
// shows, the picture's canvas or sprite renderer sorts at -1; afterwards the canvas sorts at 2
// and the sprite at 1 again.
#include <string_view>

#include "platform/engine/Component.h"

class CloseImage : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CloseImage";
    static constexpr int kHiddenOrder = -1;
    static constexpr int kCanvasOrder = 2;
    static constexpr int kSpriteOrder = 1;

    // Listener of MyEventType::CloseImage: false while the pop-up shows.
    void Show(bool isShow);

    void Awake() override;
    void OnDestroy() override;
};
