#pragma once
// Turns the sampled input into pointer events: each finger (or the mouse, when no finger
// touches) is hit-tested once per frame and its press, release, click and drag are sent to the
// widgets under it. A canceled touch releases without clicking.
#include <map>

#include "platform/ui/PointerEventData.h"

namespace engine {

class InputService;
class UIService;

class PointerInputModule {
  public:
    explicit PointerInputModule(UIService& ui) : ui_(ui) {}

    void Process(const InputService& input);

    // Whether pointer `pointerId` is over a raycast target now; −1 asks for the mouse, or the
    // first finger when the mouse is not in use.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The routing state of a pointer; null when it is not tracked this frame.
    const PointerEventData* pointer(int pointerId) const;

  private:
    PointerEventData& Track(int pointerId, Vector2 position, bool pressed);
    void Raycast(PointerEventData& data);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool canceled);
    void Press(PointerEventData& data);
    void Release(PointerEventData& data, bool canceled);
    void ProcessDrag(PointerEventData& data);
    void DeselectIfSelectionChanged(GameObject* pressed);

    UIService& ui_;
    std::map<int, PointerEventData> pointers_;
    int primaryPointer_ = -1;
};

}  // namespace engine
