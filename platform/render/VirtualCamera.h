#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/math/Vector3.h"

namespace engine {

class Camera;

// A camera rig that drives the main camera. Once per frame, in LateUpdate (after the tweens of
// the Animate phase have moved the rig, its targets or its lens), it places itself and copies
// its pose and field of view to the main camera:
//   - with a follow target: position = the target's position + `followOffset` (world axes);
//     without one the rig stays where code or tweens put it;
//   - with a look-at target: its rotation faces the target (world up); without one the rotation
//     is left as it is.
// Targets are plain assignments that apply from the next LateUpdate on, whoever sets them and
// whenever (also while a tween sequence is being built). A destroyed target reads as none.
// The rig runs early in LateUpdate (executionOrder −100), so game components that read the
// camera there (billboards) see this frame's pose. One rig drives the main camera at a time;
// switch the others off.
class VirtualCamera final : public Component {
  public:
    static constexpr int kExecutionOrder = -100;

    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera&) = default;

    GameObject* follow() const { return follow_.get(); }
    void setFollow(GameObject* target) { follow_ = target; }
    void setFollow(Transform* target) { follow_ = target ? &target->gameObject() : nullptr; }
    GameObject* lookAt() const { return lookAt_.get(); }
    void setLookAt(GameObject* target) { lookAt_ = target; }
    void setLookAt(Transform* target) { lookAt_ = target ? &target->gameObject() : nullptr; }

    Vector3 followOffset() const { return followOffset_; }
    void setFollowOffset(Vector3 offset) { followOffset_ = offset; }
    // The lens: vertical field of view in degrees, kept within (0, 179] like the camera's.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);

    // Places the rig and copies it to the main camera now (LateUpdate does this every frame).
    void Apply();

    void LateUpdate() override { Apply(); }
    int executionOrder() const override { return kExecutionOrder; }
    std::string typeName() const override { return "VirtualCamera"; }

  private:
    friend void RegisterRenderTypes();

    Camera* MainCamera();

    Handle<GameObject> follow_;
    Handle<GameObject> lookAt_;
    Vector3 followOffset_{0.0f, 10.0f, -10.0f};
    float fieldOfView_ = 60.0f;
    Handle<Camera> main_;
};

}  // namespace engine
