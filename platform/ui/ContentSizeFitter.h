#pragma once
// Sizes its own rectangle to what its content asks for (the layout elements of its object:
// a text's preferred size, a group's totals), per axis.
#include "platform/engine/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace engine {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter final : public Component, public ILayoutSelfController {
  public:
    FitMode horizontalFit() const { return horizontalFit_; }
    void setHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return verticalFit_; }
    void setVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void SetDirty();

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    std::string typeName() const override { return "ContentSizeFitter"; }
    static void RegisterType();

  private:
    void Fit(int axis);

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
