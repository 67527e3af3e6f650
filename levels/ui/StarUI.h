#pragma once
// The star line of the result panel: the stars earned, and the gems a better result would add.
// A three-star result hides the line.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"

class StarUI : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "StarUI";

    std::vector<engine::Handle<engine::GameObject>> _starImg;
    engine::Handle<engine::Text> text;

    void OnEnable() override;
};
