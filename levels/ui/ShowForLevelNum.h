#pragma once
// Shows its object only from a number of normal levels on (isMoreThan) or only before it.
#include <string_view>

#include "platform/engine/Component.h"

class ShowForLevelNum : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ShowForLevelNum";

    bool isMoreThan = false;
    int showLevelNum = 0;

    void OnEnable() override;
};
