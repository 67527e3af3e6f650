#pragma once
// Forwards pointer events of its object to listeners per event type, so a plain graphic (a
// touch area) can react to presses and releases without a widget of its own. Entries of the
// same type all run, in the order they were added.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler {
  public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<PointerEventData&> callback;
    };

    std::vector<Entry>& triggers() { return triggers_; }
    // Appends an entry for `type` and returns its callback.
    UIEvent<PointerEventData&>& Add(EventTriggerType type);

    void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override {
        Execute(EventTriggerType::PointerClick, e);
    }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Execute(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Execute(EventTriggerType::Drop, e); }

    void RemapReferences(const ReferenceMap& map) override;
    std::string typeName() const override { return "EventTrigger"; }
    static void RegisterType();

  private:
    void Execute(EventTriggerType type, PointerEventData& eventData);

    std::vector<Entry> triggers_;
};

}  // namespace engine
