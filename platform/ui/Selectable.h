#pragma once
// Base of the widgets the player operates. A widget is interactable when its own switch is on
// and every enclosing canvas group allows interaction; a press on an interactable widget
// selects it in the event system.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // The own switch and the canvas groups above.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    Handle<Graphic> targetGraphic() const { return targetGraphic_; }
    void setTargetGraphic(Graphic* graphic);
    RectTransform& rectTransform() const;

    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return selected_; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override { selected_ = true; }
    void OnDeselect() override { selected_ = false; }

    void Awake() override;
    void OnDisable() override;
    void RemapReferences(const ReferenceMap& map) override;

  protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    bool interactable_ = true;
    Handle<Graphic> targetGraphic_;

  private:
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace engine
