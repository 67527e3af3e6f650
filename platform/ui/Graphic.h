#pragma once
// Base of everything drawn on a canvas. A graphic with raycastTarget set catches the pointer
// inside its rectangle, also when its colour is fully transparent (invisible touch areas).
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform& rectTransform() const;
    // The enabled canvas this graphic is drawn on, or null.
    Canvas* canvas() const;

    // Whether `screen` falls on this graphic (its rectangle); filters of enclosing masks and
    // groups are the event system's.
    virtual bool Raycast(Vector2 screen) const;
    // Sizes the rectangle to the picture's own size, where there is one.
    virtual void SetNativeSize() {}

    void Awake() override;

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
