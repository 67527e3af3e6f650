/*
 * Arranges children in a row by passing isVertical = false to the shared algorithm, which makes
 * axis 0 the main axis and axis 1 the one across it.
 */
#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }

    std::string typeName() const override { return "HorizontalLayoutGroup"; }
    static void RegisterType();
};

}  // namespace engine
