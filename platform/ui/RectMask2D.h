#pragma once
// Clips its children to its rectangle without a graphic; the pointer reaches children only
// inside it.
#include "platform/engine/Component.h"
#include "platform/ui/ICanvasRaycastFilter.h"

namespace engine {

class RectMask2D final : public Component, public ICanvasRaycastFilter {
  public:
    bool IsRaycastLocationValid(Vector2 screen) const override;
    std::string typeName() const override { return "RectMask2D"; }
    static void RegisterType();
};

}  // namespace engine
