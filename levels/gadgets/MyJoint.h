#pragma once
// A breakable link of a chain of planks. When its weld breaks under the balls' weight it snaps
// with a sound; a second later the link and the object it held shrink away, and soon after
// every plank of its chain (the children of its parent) shrinks too.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class FixedJoint2D;
class GameObject;
}  // namespace engine

class MyJoint : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MyJoint";

    engine::Handle<engine::GameObject> linkObject;  // may be absent

    void Awake() override;
    void OnJointBreak2D(engine::Joint2D& joint) override;

    void Close();
    void DestoryAllPlank();

  private:
    static void ShrinkAndDestroy(engine::GameObject& object);

    engine::Handle<engine::FixedJoint2D> fixedJoint_;
};
