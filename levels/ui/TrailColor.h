#pragma once
// On a ball's trail object (a child of the ball): the trail takes the ball's colour, or gold
// behind the texture skin, and fades out toward its tail.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/math/Color.h"
#include "platform/render/TrailRenderer.h"

class TrailColor : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "TrailColor";
    static constexpr engine::Color kTextureSkinColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    engine::Handle<engine::TrailRenderer> trail;  // its own

    void OnEnable() override;
};
