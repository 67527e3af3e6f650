#pragma once
// Lets the graphics of its canvas take the pointer. A graphic is hit-tested only when the
// nearest canvas above it carries an enabled raycaster, so a nested canvas needs its own.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/RaycastResult.h"

namespace engine {

class GraphicRaycaster final : public Component {
  public:
    // The hits of this raycaster's canvas under `screen`, topmost first.
    std::vector<RaycastResult> Raycast(Vector2 screen) const;

    std::string typeName() const override { return "GraphicRaycaster"; }
    static void RegisterType();
};

}  // namespace engine
