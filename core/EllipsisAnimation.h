#pragma once
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Handle.h"

namespace engine {
class TextMesh;
}

// A 3D "Building" label whose dots cycle one, two, three, one ... every `animationSpeed`
// seconds of game time. Disabling the component ends the dots after their current step for
// good; enabling it again does not restart them.
class EllipsisAnimation : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "EllipsisAnimation";

    engine::Handle<engine::TextMesh> textComponent;  // the label on its own object
    float animationSpeed = 0.5f;

    // Ends the dots after their current step.
    void StopAnimation() { isAnimating_ = false; }

    void Start() override;
    void OnDisable() override { isAnimating_ = false; }

  private:
    engine::Routine Dots();

    std::string dots_;
    bool isAnimating_ = true;
};
