/*
 * Converts points between screen, viewport and world space, builds rays from them, and finds the
 * cameras in use. Screen conversions pass through viewport space, and both viewport-world
 * directions take the view's size from HalfExtent. Pixel size, and the aspect unless one is set,
 * come from the target texture if there is one, otherwise from the screen. Render only counts.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
constexpr float kMinDistance = 1e-6f;

// Points exactly in the camera's plane would divide by zero; nudge them forward.
float SafeDistance(float d) {
    // copysign keeps the side of the plane: 0 becomes 1e-6, while -1e-9 becomes -1e-6 and stays
    // behind the camera.
    return std::fabs(d) < kMinDistance ? std::copysign(kMinDistance, d) : d;
}
}  // namespace

// renderCount_ is left out, so a copy starts again at 0. The target texture is shared with the
// source, not duplicated.
Camera::Camera(const Camera& other)
    : Component(other),
      fieldOfView_(other.fieldOfView_),
      orthographic_(other.orthographic_),
      orthographicSize_(other.orthographicSize_),
      near_(other.near_),
      far_(other.far_),
      depth_(other.depth_),
      backgroundColor_(other.backgroundColor_),
      cullingMask_(other.cullingMask_),
      aspect_(other.aspect_),
      targetTexture_(other.targetTexture_) {}

Camera* Camera::main() {
    for (GameObject* go : FindGameObjectsWithTag("MainCamera")) {
        for (Camera* camera : go->GetComponents<Camera>()) {
            if (camera->isActiveAndEnabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->isActiveAndEnabled()) {
            out.push_back(camera);
        }
    }
    return out;
}

void Camera::setFieldOfView(float degrees) {
    // The lower bound keeps the tangent in HalfExtent above zero, as WorldToViewportPoint divides
    // by it; at 180 degrees the half angle would reach 90, where the tangent has no finite value.
    fieldOfView_ = Mathf::Clamp(degrees, 1e-5f, 179.0f);
}

int Camera::pixelWidth() const {
    return targetTexture_ ? targetTexture_->width() : Screen::width();
}

int Camera::pixelHeight() const {
    return targetTexture_ ? targetTexture_->height() : Screen::height();
}

float Camera::aspect() const {
    if (aspect_) {
        return *aspect_;
    }
    const int h = pixelHeight();
    // A 1920 x 1080 target gives about 1.78; a target without height gives 1 instead of a division
    // by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

void Camera::Render() {
    ++renderCount_;
    if (targetTexture_) {
        targetTexture_->RecordRender();
    }
}

Vector2 Camera::HalfExtent(float distance) const {
    // In perspective the view grows with distance: at 60 degrees and distance 10, half the height
    // is 10 * tan(30 degrees), about 5.77. Orthographic views ignore the distance.
    const float halfHeight = orthographic_
                                 ? orthographicSize_
                                 : distance * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 half = HalfExtent(viewport.z);
    // Moves 0..1 to -1..1 around the view's centre: x = 0.5 gives 0 and x = 1 gives +half.x, the
    // right edge.
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y,
                        viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    // Behind a perspective camera the distance is negative, so half is too and x and y come out
    // mirrored; callers have to check the sign of the returned z, which is the distance before any
    // nudge.
    const Vector2 half = HalfExtent(orthographic_ ? local.z : SafeDistance(local.z));
    return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    // At least 1, so that an empty target does not divide by zero.
    const float w = static_cast<float>(std::max(1, pixelWidth()));
    const float h = static_cast<float>(std::max(1, pixelHeight()));
    return {screen.x / w, screen.y / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()),
            viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    if (orthographic_) {
        return {origin, transform().forward()};
    }
    // A perspective viewport point moves sideways as depth grows, so the direction is taken
    // between two depths one unit apart.
    const Vector3 further = ViewportToWorldPoint({viewport.x, viewport.y, near_ + 1.0f});
    return {origin, further - origin};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
