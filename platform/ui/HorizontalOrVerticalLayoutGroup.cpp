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

void HorizontalOrVerticalLayoutGroup::SetFlag(bool& flag, bool on) {
    if (flag != on) {
        flag = on;
        SetDirty();
    }
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Ordered() const {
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
    const bool acrossAxis = isVertical != (axis == 1);
    const auto children = rectChildren();
    for (const RectTransform* child : children) {
        const ChildSizes s = GetChildSizes(*child, axis);
        const float scale = ChildScale(*child, axis);
        if (acrossAxis) {
            totalMin = std::max(s.min * scale + padding, totalMin);
            totalPreferred = std::max(s.preferred * scale + padding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min * scale + spacing_;
            totalPreferred += s.preferred * scale + spacing_;
            totalFlexible += s.flexible;
        }
    }
    if (!acrossAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = ui::Get(rectTransform().rect().size(), axis);
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool acrossAxis = isVertical != (axis == 1);
    const float padding =
        static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const auto children = Ordered();
    if (acrossAxis) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            const ChildSizes s = GetChildSizes(*child, axis);
            const float scale = ChildScale(*child, axis);
            const float required =
                Mathf::Clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (control) {
                Vector2 delta = child->sizeDelta();
                ui::Set(delta, axis, required);
                child->setSizeDelta(delta);
                SetChildAlongAxisWithScale(*child, axis, start, required, scale);
            } else {
                const float offset = (required - ui::Get(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxisWithScale(*child, axis, start + offset,
                                           ui::Get(child->sizeDelta(), axis), scale);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        } else if (GetTotalFlexibleSize(axis) > 0.0f) {
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0.0f;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (RectTransform* child : children) {
        const ChildSizes s = GetChildSizes(*child, axis);
        const float scale = ChildScale(*child, axis);
        float childSize = Mathf::Lerp(s.min, s.preferred, minMaxLerp);
        childSize += s.flexible * flexibleMultiplier;
        if (control) {
            Vector2 delta = child->sizeDelta();
            ui::Set(delta, axis, childSize);
            child->setSizeDelta(delta);
            SetChildAlongAxisWithScale(*child, axis, pos, childSize, scale);
        } else {
            const float own = ui::Get(child->sizeDelta(), axis);
            const float offset = (childSize - own) * alignment;
            SetChildAlongAxisWithScale(*child, axis, pos + offset, own, scale);
        }
        pos += childSize * scale + spacing_;
    }
}

}  // namespace engine
