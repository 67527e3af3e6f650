#pragma once
// An on/off switch: a click flips it; onValueChanged runs only when the value really changes.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
  public:
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    UIEvent<bool>& onValueChanged() { return onValueChanged_; }
    // The checkmark shown while on.
    Handle<Graphic> graphic() const { return graphic_; }
    void setGraphic(Graphic* graphic);
    // A click from code: flips it when active and interactable.
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;
    void RemapReferences(const ReferenceMap& map) override;
    std::string typeName() const override { return "Toggle"; }
    static void RegisterType();

  private:
    bool isOn_ = true;
    Handle<Graphic> graphic_;
    UIEvent<bool> onValueChanged_;
};

}  // namespace engine
