#pragma once
// A two-column (or n-column) layout for cells of different heights: each child goes to the
// column that is shortest so far (the leftmost on a tie), at the column's width, and the group
// sets its own height to the tallest column.
#include <string_view>

#include "platform/ui/LayoutGroup.h"

namespace CrossPromotion::UI {

class MasonryLayoutGroup : public engine::LayoutGroup {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.MasonryLayoutGroup";

    int columns = 2;  // below 2: one column
    float spacingX = 10.0f;
    float spacingY = 10.0f;

    float contentHeight() const { return _contentHeight; }

    static void RegisterType();

    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    // The group sets its own height; it has no preferred one to report.
    float preferredHeight() const override { return -1.0f; }

  private:
    void LayoutChildren();

    float _contentHeight = 0.0f;
};

}  // namespace CrossPromotion::UI
