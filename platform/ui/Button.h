#pragma once
// A click — press and release over the button — runs onClick while the button is active and
// interactable (its own switch and the canvas groups above it).
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<>& onClick() { return onClick_; }
    // A click from code (tests, bound shortcuts): the same rule as a pointer click.
    void Click();

    void OnPointerClick(PointerEventData& eventData) override;
    void RemapReferences(const ReferenceMap& map) override;
    std::string typeName() const override { return "Button"; }
    static void RegisterType();

  private:
    UIEvent<> onClick_;
};

}  // namespace engine
