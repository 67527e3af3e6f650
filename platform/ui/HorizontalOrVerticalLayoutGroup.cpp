/*
 * Measures and places children in a line, for rows and columns alike. CalcAlongAxis adds up the
 * children's sizes along the line, or takes the largest across it, and stores the totals.
 * SetChildrenAlongAxis later reads those totals back to share out the real size, so the
 * calculation for an axis must precede the placement on it. Both steps get a child's figures from
 * GetChildSizes and ChildScale, which keeps measuring and placing consistent.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VectorAxis.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::setSpacing(float v) {
    if (v != spacing_) {
        spacing_ = v;
        SetDirty();
    }
}

// Takes the member by reference so that the header's bool setters share one rule: only a real
// change calls SetDirty.
void HorizontalOrVerticalLayoutGroup::SetFlag(bool& flag, bool on) {
    if (flag != on) {
        flag = on;
        SetDirty();
    }
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Ordered() const {
    // Reverses a local copy, leaving the group's own list in its order. Measuring uses that list
    // directly, since sums and maxima do not depend on order.
    auto children = rectChildren();
    if (reverseArrangement_) {
        std::reverse(children.begin(), children.end());
    }
    return children;
}

float HorizontalOrVerticalLayoutGroup::ChildScale(const RectTransform& child, int axis) const {
    const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    if (!useScale) {
        return 1.0f;
    }
    const Vector3 s = child.transform().localScale();
    return axis == 0 ? s.x : s.y;
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(
    const RectTransform& child, int axis) const {
    // A controlled child reports its layout sizes. An uncontrolled one reports its current
    // sizeDelta as both minimum and preferred, so it cannot be shrunk. Force-expand raises
    // flexible to at least 1 in either case, which enlarges an uncontrolled child's slot but not
    // the child.
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    ChildSizes s{};
    if (control) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        s.min = ui::Get(child.sizeDelta(), axis);
        s.preferred = s.min;
        s.flexible = 0.0f;
    }
    if (expand) {
        s.flexible = std::max(s.flexible, 1.0f);
    }
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding =
        static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    // True when the axis is not the group's direction: a row (isVertical false) gives false for
    // axis 0 and true for axis 1, a column the reverse.
    const bool acrossAxis = isVertical != (axis == 1);
    const auto children = rectChildren();
    for (const RectTransform* child : children) {
        const ChildSizes s = GetChildSizes(*child, axis);
        const float scale = ChildScale(*child, axis);
        if (acrossAxis) {
            // Across the line the largest child decides and padding is added once per candidate;
            // with no children the totals remain the bare padding.
            totalMin = std::max(s.min * scale + padding, totalMin);
            totalPreferred = std::max(s.preferred * scale + padding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min * scale + spacing_;
            totalPreferred += s.preferred * scale + spacing_;
            totalFlexible += s.flexible;
        }
    }
    // The loop added a gap after every child, one too many: three children of 50 with spacing 10
    // total 180 - 10 = 170. An empty group has no gap to take back.
    if (!acrossAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred from falling below minimum, so the interpolation in SetChildrenAlong never
    // divides by a negative range.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const bool acrossAxis = isVertical != (axis == 1);
    if (acrossAxis) {
        SetChildrenAcross(axis);
    } else {
        SetChildrenAlong(axis);
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAcross(int axis) {
    const float size = ui::Get(rectTransform().rect().size(), axis);
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const float alignment = GetAlignmentOnAxis(axis);
    // For a size of 100 with 20 of padding, inner is 80. A child preferring 60 gets 60, a flexible
    // one gets 80, and one with a minimum of 90 gets 90 and overflows.
    const float inner =
        size - static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    for (RectTransform* child : Ordered()) {
        const ChildSizes s = GetChildSizes(*child, axis);
        const float scale = ChildScale(*child, axis);
        // A flexible child fills the group; others take their preferred size, within reason.
        const float required = Mathf::Clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
        const float start = GetStartOffset(axis, required * scale);
        if (control) {
            Vector2 delta = child->sizeDelta();
            ui::Set(delta, axis, required);
            child->setSizeDelta(delta);
            SetChildAlongAxisWithScale(*child, axis, start, required, scale);
        } else {
            // The child keeps its size and is aligned inside its slot: slot 80, own size 40 and
            // alignment 0.5 shift it by 20.
            const float own = ui::Get(child->sizeDelta(), axis);
            SetChildAlongAxisWithScale(*child, axis, start + (required - own) * alignment, own,
                                       scale);
        }
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlong(int axis) {
    const float size = ui::Get(rectTransform().rect().size(), axis);
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const float alignment = GetAlignmentOnAxis(axis);
    const float padding =
        static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    // These are the totals stored by CalcAlongAxis, with padding and gaps already included.
    const float totalMin = GetTotalMinSize(axis);
    const float totalPreferred = GetTotalPreferredSize(axis);
    const float totalFlexible = GetTotalFlexibleSize(axis);
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    // Space left over goes to the flexible children, or aligns the row when none is flexible;
    // space short of the preferred sizes shrinks every child toward its minimum.
    float flexibleMultiplier = 0.0f;
    // With size 300, preferred total 200 and flexible total 2, the multiplier is 50, so a child of
    // flexible 1 grows by 50. With no flexible child the whole line is shifted instead, and
    // padding is subtracted because totalPreferred contains it.
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f) {
            pos = GetStartOffset(axis, totalPreferred - padding);
        } else if (totalFlexible > 0.0f) {
            flexibleMultiplier = surplus / totalFlexible;
        }
    }
    // 0 gives minimum sizes and 1 preferred ones. For totals of 100 and 200 in a size of 150 it is
    // 0.5, and a child between 40 and 80 gets 60. Equal totals would divide by zero, hence the
    // separate case.
    const float minMaxLerp = totalMin != totalPreferred
                                 ? Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin))
                                 : 0.0f;
    for (RectTransform* child : Ordered()) {
        const ChildSizes s = GetChildSizes(*child, axis);
        const float scale = ChildScale(*child, axis);
        const float childSize =
            Mathf::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (control) {
            Vector2 delta = child->sizeDelta();
            ui::Set(delta, axis, childSize);
            child->setSizeDelta(delta);
            SetChildAlongAxisWithScale(*child, axis, pos, childSize, scale);
        } else {
            const float own = ui::Get(child->sizeDelta(), axis);
            SetChildAlongAxisWithScale(*child, axis, pos + (childSize - own) * alignment, own,
                                       scale);
        }
        // Advances by the slot, not by the child's own size, so neighbours of an uncontrolled
        // child stay clear of its whole slot.
        pos += childSize * scale + spacing_;
    }
}

}  // namespace engine
