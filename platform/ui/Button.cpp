#include "platform/ui/Button.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/PointerEventData.h"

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

void Button::RegisterType() {
    TypeRegistry::Instance()
        .Component<Button>("Button")
        .Field("interactable", ui::MemberOf<Button>(&Button::interactable_))
        .Field("targetGraphic", ui::MemberOf<Button>(&Button::targetGraphic_));
}

}  // namespace engine
