/*
 * Tracks press and selection for a widget and keeps the UI service's selected object in step with
 * it. A left press selects the widget if it is interactable; switching it off or disabling it
 * gives the selection up. The selected_ flag changes only in OnSelect and OnDeselect, never
 * directly where the selection is requested.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ReferenceMap.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIService.h"

namespace engine {

// A copy takes over the settings but starts neither pressed nor selected.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerDownHandler(),
      IPointerUpHandler(),
      ISelectHandler(),
      IDeselectHandler(),
      interactable_(other.interactable_),
      targetGraphic_(other.targetGraphic_) {}

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on && selected_) {
        if (UIService* ui = UIService::TryCurrent()) {
            // The service is asked again so that a selection held by another object is not
            // cleared.
            if (ui->selectedGameObject() == &gameObject()) {
                ui->SetSelectedGameObject(nullptr);
            }
        }
    }
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

RectTransform& Selectable::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Selectable::Select() {
    UIService::Current().SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) {
        return;
    }
    // Recorded even when the widget is not interactable; only the selection depends on that.
    pointerDown_ = true;
    if (IsInteractable()) {
        Select();
    }
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        pointerDown_ = false;
    }
}

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    // A graphic assigned beforehand takes precedence over the one on this object.
    if (!targetGraphic_) {
        targetGraphic_ = GetComponent<Graphic>();
    }
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    UIService* ui = UIService::TryCurrent();
    if (ui && ui->selectedGameObject() == &gameObject()) {
        ui->SetSelectedGameObject(nullptr);
    }
}

void Selectable::RemapReferences(const ReferenceMap& map) {
    map.Remap(targetGraphic_);
}

}  // namespace engine
