/*
 * Routes touches, or the mouse when no finger is down, to widgets through ExecuteEvents. Process
 * takes each pointer through Track, which updates its position and hit-tests it, then
 * ProcessPress, then ProcessDrag; the later steps read the raycast result that Track stored. What
 * a press began lives in the pointer's PointerEventData entry in pointers_, so drag and release on
 * later frames find their targets there. The entry for a finger ends with its release, while the
 * mouse entry stays from frame to frame.
 */
#include "platform/ui/PointerInputModule.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/input/InputService.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/UIService.h"

namespace engine {

namespace {
constexpr double kDoubleClickSeconds = 0.3;
constexpr int kMousePointer = -1;

double Now() {
    return Runtime::Current().time().realTime;
}
}  // namespace

void PointerInputModule::Process(const InputService& input) {
    if (input.touchCount() > 0) {
        std::vector<int> seen;
        for (const Touch& t : input.touches()) {
            seen.push_back(t.fingerId);
            const bool pressed = t.phase == TouchPhase::Began;
            const bool canceled = t.phase == TouchPhase::Canceled;
            const bool released = t.phase == TouchPhase::Ended || canceled;
            PointerEventData& data = Track(t.fingerId, t.position, pressed);
            ProcessPress(data, pressed, released, canceled);
            // After the erase, data refers to a destroyed entry, so a lifted finger must not reach
            // ProcessDrag. Erasing or adding other entries leaves the reference valid, because a
            // std::map does not move its nodes.
            if (released) {
                pointers_.erase(t.fingerId);
            } else {
                ProcessDrag(data);
            }
        }
        std::erase_if(pointers_, [&](const auto& p) {
            return std::find(seen.begin(), seen.end(), p.first) == seen.end();
        });
        // If this finger lifted in this frame, its entry is already gone and
        // IsPointerOverGameObject answers false for it.
        primaryPointer_ = input.touches().front().fingerId;
        return;
    }
    // Pointers of fingers that lifted while the mouse took over are dropped.
    std::erase_if(pointers_, [](const auto& p) { return p.first != kMousePointer; });
    primaryPointer_ = kMousePointer;
    // Without a mouse its entry goes too, so pointer(-1) returns null.
    if (!input.mousePresent()) {
        pointers_.clear();
        return;
    }
    const bool pressed = input.GetMouseButtonDown(0);
    const bool released = input.GetMouseButtonUp(0);
    PointerEventData& data = Track(kMousePointer, input.mousePosition(), pressed);
    ProcessPress(data, pressed, released, false);
    // This runs even on the release frame, where Release has already emptied pointerDrag and the
    // call returns at once.
    ProcessDrag(data);
}

PointerEventData& PointerInputModule::Track(int pointerId, Vector2 position, bool pressed) {
    auto [it, created] = pointers_.try_emplace(pointerId);
    PointerEventData& data = it->second;
    // A new or newly pressed pointer has no meaningful previous position, so its delta is zero and
    // the jump to the touch point is not taken for a drag. Otherwise the old position must be read
    // before it is overwritten: from (100, 100) to (104, 97) gives (4, -3).
    if (created || pressed) {
        data.delta = Vector2{};
    } else {
        data.delta = position - data.position;
    }
    data.pointerId = pointerId;
    data.button = InputButton::Left;
    data.position = position;
    Raycast(data);
    return data;
}

void PointerInputModule::Raycast(PointerEventData& data) {
    const auto hits = ui_.RaycastAll(data.position);
    // With no hit the empty result also empties pointerEnter, so nothing counts as being under the
    // pointer.
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    data.pointerEnter = data.pointerCurrentRaycast.gameObject;
}

void PointerInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released,
                                      bool canceled) {
    // Both flags can be set in one frame for a quick tap; the press goes first so that the release
    // finds its target.
    if (pressed) {
        Press(data);
    }
    if (released) {
        Release(data, canceled);
    }
}

void PointerInputModule::Press(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    // The mouse entry outlives a press, so the state left by the last one is reset before any
    // handler runs.
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.used = false;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Deselection comes before OnPointerDown, so a handler that selects its own object there keeps
    // that selection.
    DeselectIfSelectionChanged(over);

    Handle<GameObject> pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        data.pointerCurrentRaycast.gameObject.get(),
        [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!pressed) {
        // Something clickable that does not care about the press itself.
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(
            data.pointerCurrentRaycast.gameObject.get());
    }
    const double now = Now();
    if (pressed && pressed == data.pointerPress && now - data.clickTime < kDoubleClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = data.pointerCurrentRaycast.gameObject;
    // The raycast handle is resolved anew for each lookup, since a handler called above may have
    // destroyed the object. The drag target is only remembered here; OnBeginDrag waits for
    // movement in ProcessDrag.
    data.pointerDrag =
        ExecuteEvents::GetEventHandler<IDragHandler>(data.pointerCurrentRaycast.gameObject.get());
    if (data.pointerDrag) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.pointerDrag.get(),
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

// Sends pointer up, then a click or a drop but not both, then end of drag. A canceled pointer
// still gets pointer up and end of drag, so widgets can restore themselves, but neither click nor
// drop.
void PointerInputModule::Release(PointerEventData& data, bool canceled) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    const Handle<GameObject> clickTarget(
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(over));
    // A click needs the release to resolve to the object that took the press: pressing one button
    // and letting go over another clicks neither.
    if (!canceled && data.pointerPress && data.pointerPress == clickTarget &&
        data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            data.pointerPress.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    } else if (!canceled && data.pointerDrag && data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over,
                                                      [&](IDropHandler& h) { h.OnDrop(data); });
    }
    data.eligibleForClick = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
    // pointerDrag and dragging stay set until here, so OnDrop, which comes first, and OnEndDrag
    // can both still read them.
    if (data.pointerDrag && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag.reset();
}

void PointerInputModule::ProcessDrag(PointerEventData& data) {
    // pointerDrag is set by a press and cleared by the release: only a held pointer drags.
    if (!data.pointerDrag || !data.IsPointerMoving()) {
        return;
    }
    if (!data.dragging) {
        const float threshold = ui_.pixelDragThreshold;
        // Measured from the press position, so slow movement adds up over frames. Squares avoid a
        // root: with a threshold of 10, a move of (6, 8) gives 100 and starts the drag, while (6,
        // 7) gives 85 and does not.
        const bool far =
            (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (data.useDragThreshold && !far) {
            return;
        }
        ExecuteEvents::Execute<IBeginDragHandler>(
            data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (data.pointerPress != data.pointerDrag) {
        // The press turned into a drag of something else (a list under a button): no click.
        ExecuteEvents::Execute<IPointerUpHandler>(
            data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.reset();
        data.rawPointerPress.reset();
    }
    // The frame that begins a drag also sends its first OnDrag.
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(),
                                         [&](IDragHandler& h) { h.OnDrag(data); });
}

// Only clears the selection; choosing a new object is left to the handlers.
void PointerInputModule::DeselectIfSelectionChanged(GameObject* pressed) {
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(pressed);
    if (selectable != ui_.selectedGameObject()) {
        ui_.SetSelectedGameObject(nullptr);
    }
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
    const int id = pointerId == -1 ? primaryPointer_ : pointerId;
    const PointerEventData* data = pointer(id);
    return data && data->pointerEnter;
}

// The result points into pointers_ and is valid only until Process drops that entry.
const PointerEventData* PointerInputModule::pointer(int pointerId) const {
    const auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

}  // namespace engine
