#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderTexture.h"

namespace engine {

// A view into the world. It looks along its object's forward (+z of its rotation), with its
// up as screen up, ignoring scale. Screen points are pixels from the bottom-left corner of what
// it draws into (the screen, or its target texture); viewport points go from (0, 0) to (1, 1);
// the z of both is the distance in front of the camera along its forward, in world units.
class Camera : public Component {
  public:
    Camera() = default;
    Camera(const Camera& other);

    // The first enabled camera on an active object tagged "MainCamera", in scene order; none
    // when there is no such camera.
    static Camera* main();
    // Every enabled camera on an active object, in scene order.
    static std::vector<Camera*> allCameras();

    // Vertical field of view in degrees, kept within (0, 179].
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool on) { orthographic_ = on; }
    // Half the view's height in world units, when orthographic.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float distance) { near_ = distance; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float distance) { far_ = distance; }
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color) { backgroundColor_ = color; }
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int mask) { cullingMask_ = mask; }

    // Width over height of what it draws into, unless set.
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }
    int pixelWidth() const;
    int pixelHeight() const;

    // Drawing into a texture instead of the screen (recorded only).
    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void setTargetTexture(std::shared_ptr<RenderTexture> texture) {
        targetTexture_ = std::move(texture);
    }
    // Draws one picture now: recorded on the camera and on its target texture.
    void Render();
    int renderCount() const { return renderCount_; }

    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

  private:
    friend void RegisterRenderTypes();
    // Half the view's width and height at `distance` in front of the camera.
    Vector2 HalfExtent(float distance) const;

    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int cullingMask_ = -1;
    std::optional<float> aspect_;
    std::shared_ptr<RenderTexture> targetTexture_;
    int renderCount_ = 0;
};

}  // namespace engine
