#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class RectTransform;

// An on-screen stick whose base appears where the primary pointer goes down, driven once per
// frame in Update by the pointer state of Input (so touch scripts drag it like a finger).
//
// Its object is a panel covering the canvas (anchored at the canvas centre); `background` is
// the base, a child of the panel, and `stick` the knob, a child of the base, both anchored at
// their parent's centre. On Awake the panel makes `marker`, an invisible, non-raycast copy of
// the knob under the panel itself that sits exactly under the finger.
//
// Each frame:
//   1. a press that `AcceptsPress()` starts tracking: the base jumps under the finger and the
//      render shows; a refused press skips the rest of the frame (nothing is sent);
//   2. a release ends tracking and hides the render;
//   3. while not tracking, or while the pointer is held but `Steering()` is off, the listeners
//      get (0, 0); otherwise the marker goes under the finger, the knob to the marker, and the
//      listeners get the knob's offset from the base in canvas units, unclamped. The knob
//      itself stops at `radius`; past it, unless `isFixed`, the press point creeps toward the
//      finger by the fraction deltaTime × `followSpeed` per frame, dragging the base along.
class FloatingJoystick : public Component {
  public:
    Handle<RectTransform> background;
    Handle<RectTransform> stick;
    bool isFixed = false;
    float radius = 60.0f;
    float followSpeed = 1.0f;

    FloatingJoystick() = default;
    // A copy starts without listeners; its marker is the copy of the original's.
    FloatingJoystick(const FloatingJoystick& other);

    Event<Vector2>& onInput() { return onInput_; }
    bool tracking() const { return down_; }
    // Where the current press began, in screen pixels (it creeps when not fixed).
    Vector3 pressPosition() const { return downPos_; }
    RectTransform* marker() const { return marker_.get(); }

    // Ends the tracked press and hides the base and the marker; Show() shows them again.
    void Hide();
    void Show();

    void Awake() override;
    void Update() override;
    void RemapReferences(const ReferenceMap& map) override;
    std::string typeName() const override { return "FloatingJoystick"; }
    static void RegisterType();

  protected:
    // Whether a new press may start tracking. By default a press on an interface element does
    // not.
    virtual bool AcceptsPress();
    // Whether a held press steers; when not, the listeners get (0, 0).
    virtual bool Steering() { return true; }
    // A screen point as an anchored position relative to the canvas centre, in canvas units.
    virtual Vector2 ToCanvas(Vector3 screen);

  private:
    void Track(Vector3 pointer);
    void SetRenderShown(bool shown);

    Event<Vector2> onInput_;
    Handle<RectTransform> marker_;
    Vector3 downPos_;
    bool down_ = false;
};

}  // namespace engine
