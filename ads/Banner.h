#pragma once
// A user-interface placeholder the size of the bottom banner area, so that the interface keeps
// clear of the mediation banner. Sized once when it starts; survives scene loads.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"

class Banner : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Banner";

    engine::Handle<engine::RectTransform> banner;  // its own rectangle

    void Start() override;

    // Screen width + 640 by the integer part of (screen width / 6.4) + 25.
    static engine::Vector2 SizeFor(int screenWidth);
};
