#pragma once
// Base of the components that lay out their children. A derived group computes its sizes in
// CalculateLayoutInputHorizontal / Vertical (call the base horizontal one first: it collects
// rectChildren, the active children that take part in layout) and places the children in
// SetLayoutHorizontal / Vertical, with SetChildAlongAxis.
//
// A group marks itself for rebuild when it is enabled or disabled, when its rectangle changes
// size, and when its set of active children changes (checked after the frame's updates).
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/render/TextAnchor.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectOffset.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
  public:
    RectOffset padding() const { return padding_; }
    void setPadding(RectOffset padding);
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_.x; }
    float preferredWidth() const override { return totalPreferred_.x; }
    float flexibleWidth() const override { return totalFlexible_.x; }
    float minHeight() const override { return totalMin_.y; }
    float preferredHeight() const override { return totalPreferred_.y; }
    float flexibleHeight() const override { return totalFlexible_.y; }
    int layoutPriority() const override { return 0; }

    // The children laid out by the current rebuild (live ones only).
    std::vector<RectTransform*> rectChildren() const;
    RectTransform& rectTransform() const;
    // Queues a rebuild of the layout this group belongs to, while it is active.
    void SetDirty();

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    // Watches the children; a derived group that overrides it calls this one.
    void LateUpdate() override;

  protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    float GetTotalMinSize(int axis) const;
    float GetTotalPreferredSize(int axis) const;
    float GetTotalFlexibleSize(int axis) const;
    // The start of content that needs `requiredSpaceWithoutPadding` on `axis`, aligned by
    // childAlignment inside the padded rectangle.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Anchors the child at the top-left corner and places its top-left `pos` in from this
    // rectangle's top-left corner, with `size` when given (the child's pivot is kept).
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size,
                                           float scaleFactor);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;

  private:
    std::vector<std::int64_t> ChildSignature() const;

    std::vector<Handle<RectTransform>> rectChildren_;
    Vector2 totalMin_;
    Vector2 totalPreferred_;
    Vector2 totalFlexible_;
    std::vector<std::int64_t> signature_;
};

}  // namespace engine
