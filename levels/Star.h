#pragma once
// One of the truck's three stars: flies in and turns round when it is switched on.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class Star : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Star";
    static constexpr float kFlySeconds = 0.5f;

    engine::Handle<engine::GameObject> myStartPos;
    engine::Handle<engine::GameObject> myEndPos;
    float size = 1.0f;

    void OnEnable() override;
};
