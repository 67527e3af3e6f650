#pragma once
// Children in a row (horizontal) or a column (vertical), spacing apart. Along the main axis
// each child gets its preferred size, shrunk toward its minimum when space is short and grown
// by its flexible share when space is left over; across it, the child fills the group when it
// is flexible, else takes its preferred size. Without size control a child keeps its own size
// and only moves. Force-expand makes every child at least flexible 1.
#include "platform/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void setSpacing(float v);
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void setChildForceExpandWidth(bool on) { SetFlag(childForceExpandWidth_, on); }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void setChildForceExpandHeight(bool on) { SetFlag(childForceExpandHeight_, on); }
    bool childControlWidth() const { return childControlWidth_; }
    void setChildControlWidth(bool on) { SetFlag(childControlWidth_, on); }
    bool childControlHeight() const { return childControlHeight_; }
    void setChildControlHeight(bool on) { SetFlag(childControlHeight_, on); }
    bool childScaleWidth() const { return childScaleWidth_; }
    void setChildScaleWidth(bool on) { SetFlag(childScaleWidth_, on); }
    bool childScaleHeight() const { return childScaleHeight_; }
    void setChildScaleHeight(bool on) { SetFlag(childScaleHeight_, on); }
    bool reverseArrangement() const { return reverseArrangement_; }
    void setReverseArrangement(bool on) { SetFlag(reverseArrangement_, on); }

  protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childScaleWidth_ = false;
    bool childScaleHeight_ = false;
    bool reverseArrangement_ = false;

  private:
    struct ChildSizes {
        float min;
        float preferred;
        float flexible;
    };
    ChildSizes GetChildSizes(const RectTransform& child, int axis) const;
    void SetChildrenAcross(int axis);
    void SetChildrenAlong(int axis);
    float ChildScale(const RectTransform& child, int axis) const;
    std::vector<RectTransform*> Ordered() const;
    void SetFlag(bool& flag, bool on);
};

}  // namespace engine
