#pragma once
// The base of the level scene's full-screen panels. The panel manager opens and closes panels
// only through the virtual Open and Close, so each panel adds its own work there (calling the
// base as part of it). Show and ShowBack are small presentation effects for buttons and events.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class PanelBase : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "PanelBase";
    using Action = engine::Delegate<void()>;

    // Runs once, the next time the panel closes, and is then cleared. One set while it runs is
    // cleared with it.
    Action closeAction;

    // Shows the panel's own object.
    virtual void Open();
    // Hides the panel's own object, then runs and clears closeAction.
    virtual void Close();
    // Pops a transform in: from scale zero, activated, to full size in 0.5 s with an overshoot.
    void Show(engine::Transform& trans);
    // Fades a backdrop in: from transparent black to black at alpha 0.8 in 0.3 s.
    void ShowBack(engine::Image& backImage);
};
