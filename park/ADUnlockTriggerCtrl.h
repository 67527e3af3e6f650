#pragma once
// A marker component that scenes place on ad spots; it has no behaviour.
#include <string_view>

#include "platform/engine/Component.h"

class ADUnlockTriggerCtrl : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ADUnlockTriggerCtrl";
};
