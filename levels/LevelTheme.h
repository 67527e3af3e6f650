#pragma once
// Gives a level's wall material one of its colours at random.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

class LevelTheme : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "LevelTheme";

    std::shared_ptr<engine::Material> wall;
    std::vector<engine::Color> wallColors;

    void OnEnable() override;
};
