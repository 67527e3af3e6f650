#pragma once
// The scene's handle on the event system: the selected object, whether a pointer is over the
// interface, and hit tests. The routing itself runs whether or not a scene carries one (it is
// the runtime's UIService); scenes carry one so that game code can reach it as current().
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/RaycastResult.h"

namespace engine {

class EventSystem final : public Component {
  public:
    // The first enabled event system, or null.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* object);
    // −1 asks for the primary pointer: the mouse, or the first finger on a touch screen.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    float pixelDragThreshold() const;
    void setPixelDragThreshold(float pixels);

    void OnEnable() override;
    void OnDisable() override;
    std::string typeName() const override { return "EventSystem"; }
    static void RegisterType();
};

}  // namespace engine
