#pragma once
// The park's floating joystick: a press anywhere outside the interface puts the base under the
// finger, dragging pushes the stick, and the listeners (the avatar) hear the stick's offset from
// the base every frame, in canvas units and unclamped, (0, 0) while idle or locked. Its children
// are "JoyStickBack" (the base) with "Stick" (the knob) below it. TouchManager.playerCanMove
// locks it: no new press is taken and a held press sends (0, 0).
#include <optional>
#include <string_view>

#include "platform/engine/Delegate.h"
#include "platform/math/Vector2.h"
#include "platform/ui/FloatingJoystick.h"

class JoyStickPanel : public engine::FloatingJoystick {
  public:
    static constexpr std::string_view kTypeName = "JoyStickPanel";
    static constexpr float Radius = 60.0f;      // the stick's travel, canvas units
    static constexpr float FollowSpeed = 1.0f;  // the base's drift, fraction per second

    // The size of the enclosing canvas, taken on first use and kept.
    std::optional<engine::Vector2> _canvasSize;

    JoyStickPanel();
    JoyStickPanel(const JoyStickPanel&) = default;

    JoyStickPanel& OnJoyStickInput(engine::Delegate<void(engine::Vector2)> callback);
    void HideJoyStickRender() { Hide(); }
    void ShowJoyStickRender() { Show(); }

    void Awake() override;
    std::string typeName() const override { return "JoyStickPanel"; }

  protected:
    bool AcceptsPress() override;
    bool Steering() override;
    engine::Vector2 ToCanvas(engine::Vector3 screen) override;
};
