/*
 * Resizes its own rectangle one axis at a time to the minimum or preferred size of its content.
 * Changing a mode does not resize anything directly: it marks the rectangle for a layout rebuild.
 * The sizes are applied when SetLayoutHorizontal and SetLayoutVertical call Fit.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFieldCodecs.h"

namespace engine {

void ContentSizeFitter::setHorizontalFit(FitMode mode) {
    horizontalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::setVerticalFit(FitMode mode) {
    verticalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    // Without a RectTransform there is nothing to lay out, so the call does nothing.
    if (auto* rt = GetComponent<RectTransform>()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
    }
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    // An unconstrained axis keeps the size it has, even while the other one is fitted.
    if (mode == FitMode::Unconstrained) {
        return;
    }
    RectTransform& rt = RectTransform::Of(gameObject());
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis), size);
}

void ContentSizeFitter::RegisterType() {
    TypeRegistry::Instance()
        .Component<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit_)
        .Field("verticalFit", &ContentSizeFitter::verticalFit_);
}

}  // namespace engine
