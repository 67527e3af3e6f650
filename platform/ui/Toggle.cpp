/*
 * Keeps an on/off state and tells listeners when it flips: a left click goes through
 * OnPointerClick to Click, and from there to setIsOn.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/ReferenceMap.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIFieldCodecs.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    // Stored before the listeners run, so one that reads isOn() sees the new value, and one that
    // sets the same value again stops at the check above.
    isOn_ = on;
    onValueChanged_.Invoke(on);
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
}

void Toggle::Click() {
    if (IsActive() && IsInteractable()) {
        setIsOn(!isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        Click();
    }
}

void Toggle::RemapReferences(const ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(graphic_);
    onValueChanged_.RemapReferences(map);
}

void Toggle::RegisterType() {
    // isOn is bound to the field, not to setIsOn, so a write through this binding runs no
    // listeners.
    TypeRegistry::Instance()
        .Component<Toggle>("Toggle")
        .Field("interactable", ui::MemberOf<Toggle>(&Toggle::interactable_))
        .Field("targetGraphic", ui::MemberOf<Toggle>(&Toggle::targetGraphic_))
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic_)
        .Field("onValueChanged", &Toggle::onValueChanged_);
}

}  // namespace engine
