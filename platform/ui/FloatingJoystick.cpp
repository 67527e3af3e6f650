/*
 * Runs the stick as a small state machine: down_ says whether a press is tracked and downPos_
 * where its base belongs in screen pixels. Update handles press, release and steering in that
 * order, then either sends zero or hands over to Track. Track lets the transforms do the
 * conversion from finger position to knob offset.
 */
#include "platform/ui/FloatingJoystick.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ReferenceMap.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIService.h"

namespace engine {

namespace {
// Below this length an offset counts as zero and is not normalized, which matters only when radius
// is tiny or negative.
constexpr float kTinyOffset = 0.00001f;
}  // namespace

// Press state is left at its defaults, so a copy made during a press does not start out tracking.
FloatingJoystick::FloatingJoystick(const FloatingJoystick& other)
    : Component(other),
      background(other.background),
      stick(other.stick),
      isFixed(other.isFixed),
      radius(other.radius),
      followSpeed(other.followSpeed),
      marker_(other.marker_) {}

void FloatingJoystick::RemapReferences(const ReferenceMap& map) {
    map.Remap(marker_);
}

void FloatingJoystick::Awake() {
    RectTransform* knob = stick.get();
    // A marker that is already set, as in a copied joystick, is kept rather than duplicated.
    if (!knob || marker_) {
        SetRenderShown(false);
        return;
    }
    GameObject* copy = Instantiate(knob->gameObject(), &transform());
    copy->setName(knob->gameObject().name() + " (marker)");
    // Inactive children are included, so no part of the copy can show or take pointer hits if it
    // is activated later.
    for (Graphic* graphic : copy->GetComponentsInChildren<Graphic>(true)) {
        graphic->setColor({1.0f, 1.0f, 1.0f, 0.0f});
        graphic->setRaycastTarget(false);
    }
    marker_ = &RectTransform::Of(*copy);
    marker_->Refresh();
    SetRenderShown(false);
}

// Sends nothing itself; the listeners get (0, 0) from the next check of down_ in Update.
void FloatingJoystick::Hide() {
    down_ = false;
    SetRenderShown(false);
}

void FloatingJoystick::Show() {
    SetRenderShown(true);
}

void FloatingJoystick::SetRenderShown(bool shown) {
    // The knob needs no call of its own, being a child of the base.
    if (RectTransform* base = background.get()) {
        base->gameObject().SetActive(shown);
    }
    if (RectTransform* m = marker_.get()) {
        m->gameObject().SetActive(shown);
    }
}

bool FloatingJoystick::AcceptsPress() {
    return !UIService::Current().pointers().IsPointerOverGameObject(-1);
}

Vector2 FloatingJoystick::ToCanvas(Vector3 screen) {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const Vector2 size = canvas ? canvas->rootCanvas().rectTransform().rect().size() : Vector2{};
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    if (w <= 0.0f || h <= 0.0f) {
        return {};
    }
    // On a 1500 × 2668 screen with a 750 × 1334 canvas, the point (1125, 1334) becomes (187.5, 0).
    // Without a canvas the size is zero, and so is the result.
    return {(screen.x - w / 2.0f) / w * size.x, (screen.y - h / 2.0f) / h * size.y};
}

void FloatingJoystick::Update() {
    if (Input::GetMouseButtonDown(0)) {
        if (!AcceptsPress()) {
            return;
        }
        down_ = true;
        downPos_ = Input::mousePosition();
        if (RectTransform* base = background.get()) {
            base->setAnchoredPosition(ToCanvas(downPos_));
        }
        Show();
    }
    // Tested after the press, so a press and release within one frame ends hidden and sends (0,
    // 0).
    if (Input::GetMouseButtonUp(0)) {
        Hide();
    }
    if ((Input::GetMouseButton(0) && !Steering()) || !down_) {
        onInput_.Invoke(Vector2{});
        return;
    }
    Track(Input::mousePosition());
}

void FloatingJoystick::Track(Vector3 pointer) {
    RectTransform* base = background.get();
    RectTransform* knob = stick.get();
    RectTransform* finger = marker_.get();
    if (!base || !knob || !finger) {
        onInput_.Invoke(Vector2{});
        return;
    }
    // The base moves first because the knob's offset is measured from it; this also applies the
    // creep left by the previous frame.
    base->setAnchoredPosition(ToCanvas(downPos_));
    finger->setAnchoredPosition(ToCanvas(pointer));
    // Matching world positions and then reading the anchored position yields the finger's offset
    // in the base's own space.
    knob->transform().setPosition(finger->transform().position());
    const Vector2 offset = knob->anchoredPosition();
    // With radius 60, an offset of (90, 0) puts the knob at (60, 0), while the listeners still get
    // (90, 0).
    if (offset.magnitude() > radius) {
        knob->setAnchoredPosition(offset.magnitude() > kTinyOffset ? offset.normalized() * radius
                                                                   : Vector2{});
        if (!isFixed) {
            // At followSpeed 1 and a 0.02 s frame, a finger 100 pixels away pulls the press point
            // 2 pixels. The clamp keeps a long frame from overshooting the finger.
            downPos_ = Vector3::Lerp(downPos_, pointer,
                                     std::clamp(Time::deltaTime() * followSpeed, 0.0f, 1.0f));
        }
    }
    onInput_.Invoke(offset);
}

void FloatingJoystick::RegisterType() {
    TypeRegistry::Instance()
        .Component<FloatingJoystick>("FloatingJoystick")
        .Field("background", &FloatingJoystick::background)
        .Field("stick", &FloatingJoystick::stick)
        .Field("isFixed", &FloatingJoystick::isFixed)
        .Field("radius", &FloatingJoystick::radius)
        .Field("followSpeed", &FloatingJoystick::followSpeed);
}

}  // namespace engine
