#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "core/ResettableData.h"
#include "platform/engine/Component.h"

// A debug button's target: wipes all stored progress.
class ResetAllScriptableObject : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ResetAllScriptableObject";

    // The data assets that keep progress of their own (the skin list); reset after the keys.
    std::vector<std::shared_ptr<ResettableData>> dataAssets;

    void ClearAllData();
};
