#pragma once
// A looping drill: it bores steadily down toward its end mark, and on reaching it starts over
// from the height of its start mark.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

class DrillMove : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "DrillMove";

    engine::Handle<engine::GameObject> startPos;
    engine::Handle<engine::GameObject> endPos;
    float speed = 0.0f;

    void Update() override;
};
