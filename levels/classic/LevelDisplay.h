#pragma once
// "Level " and the scene's level number, on the label of its own object.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"

class LevelDisplay : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "LevelDisplay";

    engine::Handle<engine::Text> levelText;

    void Awake() override;
};
