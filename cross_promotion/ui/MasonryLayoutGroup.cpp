/*
 * Places children from the current width, the padding and each child's height, then writes the
 * group's own height. Both layout passes run the same full placement, so the result does not
 * depend on values kept from the other pass. The running column heights leave out the top padding
 * and include one gap after each child.
 */
#include "cross_promotion/ui/MasonryLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFieldCodecs.h"

namespace CrossPromotion::UI {

void MasonryLayoutGroup::RegisterType() {
    engine::TypeRegistry::Instance()
        .Component<MasonryLayoutGroup>(std::string(kTypeName))
        .Field("padding", engine::ui::MemberOf<MasonryLayoutGroup>(&MasonryLayoutGroup::padding_))
        .Field("columns", &MasonryLayoutGroup::columns)
        .Field("spacingX", &MasonryLayoutGroup::spacingX)
        .Field("spacingY", &MasonryLayoutGroup::spacingY);
}

void MasonryLayoutGroup::CalculateLayoutInputVertical() {}

void MasonryLayoutGroup::SetLayoutHorizontal() {
    LayoutChildren();
}

void MasonryLayoutGroup::SetLayoutVertical() {
    LayoutChildren();
}

void MasonryLayoutGroup::LayoutChildren() {
    if (!isActiveAndEnabled()) {
        return;
    }
    engine::RectTransform& own = rectTransform();
    const float width =
        own.rect().width - static_cast<float>(padding_.left) - static_cast<float>(padding_.right);
    // Without usable width the earlier placement and content height stay as they are.
    if (width <= 0.0f) {
        return;
    }
    const int n = columns < 2 ? 1 : columns;
    // A width of 310 with two columns and a gap of 10 gives columns of 150.
    const float columnWidth =
        n == 1 ? width : (width - spacingX * static_cast<float>(n - 1)) / static_cast<float>(n);
    std::vector<float> heights(static_cast<std::size_t>(n), 0.0f);
    const std::vector<engine::RectTransform*> children = rectChildren();
    for (engine::RectTransform* child : children) {
        if (!child || !child->gameObject().activeSelf()) {
            continue;
        }
        float h = engine::LayoutUtility::GetPreferredHeight(*child);
        // A child without a preferred height keeps its current one; if that is zero too, it
        // becomes a square cell.
        if (h <= 0.0f) {
            h = child->rect().height > 0.0f ? child->rect().height : columnWidth;
        }
        // With a gap of 10, children of 100, 50 and 30 go to columns 0, 1 and 1, the third at 60
        // below the top padding.
        std::size_t c = 0;
        for (std::size_t i = 1; i < heights.size(); ++i) {
            if (heights[i] < heights[c]) {
                c = i;
            }
        }
        const float x =
            static_cast<float>(padding_.left) + static_cast<float>(c) * (columnWidth + spacingX);
        const float y = heights[c] + static_cast<float>(padding_.top);
        SetChildAlongAxis(*child, 0, x, columnWidth);
        SetChildAlongAxis(*child, 1, y, h);
        heights[c] += h + spacingY;
    }
    float content = *std::max_element(heights.begin(), heights.end());
    if (!children.empty()) {
        // Removes the gap after the last child; the lower limit covers a group whose children are
        // all inactive.
        content = std::max(0.0f, content - spacingY);
    }
    _contentHeight =
        content + static_cast<float>(padding_.top) + static_cast<float>(padding_.bottom);
    own.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, _contentHeight);
}

}  // namespace CrossPromotion::UI
