#pragma once
// Keeps the testers' debug text object across scene loads.
#include <string_view>

#include "platform/engine/Component.h"

class MyDebugText : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MyDebugText";

    void Start() override;
};
