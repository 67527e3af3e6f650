/*
 * Answers layout queries with plain stored numbers, so both calculate steps are empty. Writes to
 * the sizes go through Set, which marks the layout when the number differs.
 */
#pragma once
// Overrides the sizes its object reports to layout groups (−1: leave it to the other elements),
// or keeps the object out of its parent's layout altogether.
#include "platform/engine/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace engine {

class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
  public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void setIgnoreLayout(bool on);
    float minWidth() const override { return minWidth_; }
    void setMinWidth(float v) { Set(minWidth_, v); }
    float minHeight() const override { return minHeight_; }
    void setMinHeight(float v) { Set(minHeight_, v); }
    float preferredWidth() const override { return preferredWidth_; }
    void setPreferredWidth(float v) { Set(preferredWidth_, v); }
    float preferredHeight() const override { return preferredHeight_; }
    void setPreferredHeight(float v) { Set(preferredHeight_, v); }
    float flexibleWidth() const override { return flexibleWidth_; }
    void setFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    float flexibleHeight() const override { return flexibleHeight_; }
    void setFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    int layoutPriority() const override { return layoutPriority_; }
    void setLayoutPriority(int v);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

    // Disabled components are skipped when sizes are merged, so switching this one on or off
    // changes the result just as a setter does.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    std::string typeName() const override { return "LayoutElement"; }
    static void RegisterType();

  private:
    void Set(float& field, float value);
    void SetDirty();

    bool ignoreLayout_ = false;
    // Zero is a real answer, not the same as unset: a minWidth of 0 hides the 250 a layout group
    // reports on the same object, while −1 lets the 250 through.
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    // One above the 0 that LayoutGroup reports, so a size set here beats the group's own total on
    // the same object.
    int layoutPriority_ = 1;
};

}  // namespace engine
