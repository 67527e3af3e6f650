#pragma once
// The car in the park that shows the balls brought home from the levels.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class CarBall : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CarBall";

    std::vector<engine::Handle<engine::GameObject>> balls;

    void HideBall();
    void ShowBall();
};
