/*
 * Funnels pointer clicks and clicks from code through Click, so both pass the same active and
 * interactable check before onClick runs.
 */
#include "platform/ui/Button.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIFieldCodecs.h"

namespace engine {

void Button::Click() {
    if (IsActive() && IsInteractable()) {
        onClick_.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        Click();
    }
}

void Button::RemapReferences(const ReferenceMap& map) {
    // The event holds references of its own besides those of the base class, so both calls are
    // needed for a complete remap.
    Selectable::RemapReferences(map);
    onClick_.RemapReferences(map);
}

void Button::RegisterType() {
    TypeRegistry::Instance()
        .Component<Button>("Button")
        .Field("interactable", ui::MemberOf<Button>(&Button::interactable_))
        .Field("targetGraphic", ui::MemberOf<Button>(&Button::targetGraphic_))
        .Field("onClick", &Button::onClick_);
}

}  // namespace engine
