#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/math/Color.h"

// Gives its mesh (its own copy of the material) a colour picked at random from a set each time
// it is enabled. Without a set the mesh turns opaque black; an empty set leaves it as it is.
class RandomColor : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "RandomColor";

    struct ColorSet {
        std::optional<std::vector<engine::Color>> colors;  // none: not set
    };
    ColorSet ballColor;

    void OnEnable() override;
};

// {"colors": ["#FF0000", [0, 1, 0]]}; null, or "colors" missing or null, for none.
template <>
struct engine::FieldCodec<RandomColor::ColorSet> {
    static void Read(const nlohmann::json& j, RandomColor::ColorSet& out, LoadContext& ctx);
};
