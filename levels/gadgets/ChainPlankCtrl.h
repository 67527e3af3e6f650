#pragma once
// Shows a chained plank a moment after its chain appears, once the chain's links have settled.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

class ChainPlankCtrl : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ChainPlankCtrl";

    engine::Handle<engine::GameObject> plank;

    void OnEnable() override;
    void ShowPlank();
};
