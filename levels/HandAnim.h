#pragma once
// The hand that shows the player how to carve: plays its "_Hand" clip when shown.
#include <string_view>

#include "platform/engine/Component.h"

class HandAnim : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "HandAnim";
    static constexpr std::string_view kClip = "_Hand";

    void OnEnable() override;
};
