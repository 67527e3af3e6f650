#pragma once
// Clips its children to its rectangle (drawn with the graphic on the same object); the pointer
// reaches children only inside it, so a scrolled-away list cell cannot be tapped.
#include "platform/engine/Component.h"
#include "platform/ui/ICanvasRaycastFilter.h"

namespace engine {

class Mask final : public Component, public ICanvasRaycastFilter {
  public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void setShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
    // Enabled, with an enabled graphic to mask with.
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(Vector2 screen) const override;
    std::string typeName() const override { return "Mask"; }
    static void RegisterType();

  private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
