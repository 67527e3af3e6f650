/*
 * Stores layout values and queues a rebuild only when one of them really changes. The float
 * setters in the header share one compare-and-store helper, while the flag and the priority make
 * the same test for their own types. The new value is stored before the mark is made, so the
 * rebuild reads it.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void LayoutElement::setIgnoreLayout(bool on) {
    if (ignoreLayout_ != on) {
        ignoreLayout_ = on;
        SetDirty();
    }
}

void LayoutElement::setLayoutPriority(int v) {
    if (layoutPriority_ != v) {
        layoutPriority_ = v;
        SetDirty();
    }
}

void LayoutElement::Set(float& field, float value) {
    if (field != value) {
        field = value;
        SetDirty();
    }
}

void LayoutElement::SetDirty() {
    // An object without a RectTransform has no rectangle to lay out, so there is nothing to mark.
    if (auto* rt = GetComponent<RectTransform>()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
    }
}

void LayoutElement::RegisterType() {
    TypeRegistry::Instance()
        .Component<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout_)
        .Field("minWidth", &LayoutElement::minWidth_)
        .Field("minHeight", &LayoutElement::minHeight_)
        .Field("preferredWidth", &LayoutElement::preferredWidth_)
        .Field("preferredHeight", &LayoutElement::preferredHeight_)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight_)
        .Field("layoutPriority", &LayoutElement::layoutPriority_);
}

}  // namespace engine
