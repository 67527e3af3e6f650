#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RaycastResult.h"

namespace engine {

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// One pointer as the event system routes it: where it is, where it went down, and which
// objects took its press and its drag. Handlers receive it for every pointer event.
struct PointerEventData {
    int pointerId = 0;  // finger id, or −1 / −2 / −3 for the mouse buttons
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;  // since the previous frame
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<GameObject> pointerEnter;     // the object under the pointer
    Handle<GameObject> pointerPress;     // the object that took the press
    Handle<GameObject> rawPointerPress;  // the object under the press, handler or not
    Handle<GameObject> pointerDrag;      // the object that takes the drag
    bool eligibleForClick = false;
    bool dragging = false;
    // A drag starts only after the pointer moved past the event system's threshold; a drag
    // handler may clear it in OnInitializePotentialDrag to drag at once (sliders).
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0.0;
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
