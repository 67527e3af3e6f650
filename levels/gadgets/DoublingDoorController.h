#pragma once
// A multiplying gate: shows its factor ("X3"), hands factor and cool-down to its trigger, and
// punches its label with a sound each time the trigger spawns a clone.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class TextMesh;
}

class DoorCollider;

class DoublingDoorController : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "DoublingDoorController";

    engine::Handle<engine::TextMesh> label;
    engine::Handle<DoorCollider> doorCollider;
    int multiple = 0;
    float newBallcd = 0.0f;
    int soundClipIndex = 0;
    float animationScaleEnd = 0.0f;
    float animationTime = 0.0f;

    void Awake() override;
    void DoorTrigger();

  private:
    float PunchOutSeconds() const;
};
