#pragma once
#include <string_view>

#include "platform/engine/Component.h"

// A debug button's target: wipes all stored progress.
class ResetAllScriptableObject : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ResetAllScriptableObject";
    void ClearAllData();
};
