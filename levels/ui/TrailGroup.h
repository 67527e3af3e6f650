#pragma once
// The trail page of the shop; its children are the trail slots. Trails are won in the chest
// room and only chosen here.
#include <string_view>

#include "platform/engine/Component.h"

class TrailGroup : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "TrailGroup";

    // Every trail slot unchosen.
    void ClearAllSelectedBox() const;
};
