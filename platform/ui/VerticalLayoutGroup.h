/*
 * Runs the shared horizontal-or-vertical layout code as a column: the four passes measure and
 * place children on axis 0 or 1, with the vertical flag true on both.
 */
#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }

    std::string typeName() const override { return "VerticalLayoutGroup"; }
    static void RegisterType();
};

}  // namespace engine
