#pragma once
#include <string_view>

#include "platform/engine/Component.h"

// Fits its object's interface rectangle to the screen's safe area (inside notches and system
// bars) once, when the object is created; a later change of orientation is not followed.
class SafeArea : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "SafeArea";

    void Awake() override;
};
