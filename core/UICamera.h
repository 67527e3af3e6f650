#pragma once
#include <string_view>

#include "platform/engine/Component.h"

// Widens its camera's vertical field of view with the screen's height-to-width ratio when it
// starts: 50 degrees on a 9:16 portrait screen, proportionally more on taller screens, so the
// same width of the scene stays in view.
class UICamera : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "UICamera";
    static constexpr float ReferenceAspect = 1.7777778f;  // 16:9
    static constexpr float ReferenceFieldOfView = 50.0f;

    void Start() override;
};
