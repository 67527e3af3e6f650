/*
 * Sizes and places root canvases over the screen and converts between screen pixels and world
 * points. The setters here store their value and call Refresh, which acts only on an enabled root
 * canvas in a screen-space mode. Nesting is not cached: Of climbs the parents at each query and
 * the root and sorting lookups build on it, so disabling or reparenting a canvas shows at the next
 * call. Conversions use the root canvas's plane, even when called on a nested canvas.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenQuad.h"
#include "platform/ui/UIFieldCodecs.h"
#include "platform/ui/UIService.h"
#include "platform/ui/VectorAxis.h"

namespace engine {

namespace {
Vector2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

void Canvas::setRenderMode(RenderMode mode) {
    renderMode_ = mode;
    Refresh();
}

void Canvas::setWorldCamera(Component* camera) {
    worldCamera_ = camera;
    Refresh();
}

void Canvas::setPlaneDistance(float distance) {
    planeDistance_ = distance;
    Refresh();
}

void Canvas::setScaleFactor(float factor) {
    // The negated comparison also refuses NaN, which fails every ordered comparison; isfinite then
    // catches infinity. Refresh divides by this factor, so zero must not get through.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        throw std::invalid_argument("canvas scale factor must be above 0, got " +
                                    std::to_string(factor));
    }
    scaleFactor_ = factor;
    Refresh();
}

// ---- hierarchy ----

Canvas* Canvas::Of(const GameObject& object) {
    for (const GameObject* go = &object; go; go = go->parent()) {
        for (Canvas* c : go->GetComponents<Canvas>()) {
            if (c->enabled()) {
                return c;
            }
        }
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject().parent();
    return !parent || !Of(*parent);
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // Each pass jumps to the nearest enabled canvas above and goes on from that one's parent, so
    // the last one found is the topmost. With none above, the canvas is its own root.
    for (const GameObject* p = gameObject().parent(); p;) {
        Canvas* above = Of(*p);
        if (!above) {
            break;
        }
        root = above;
        p = above->gameObject().parent();
    }
    return *root;
}

const Canvas& Canvas::rootCanvas() const {
    return const_cast<Canvas*>(this)->rootCanvas();
}

const Canvas& Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting_ && !c->isRootCanvas()) {
        // Of cannot return null here: isRootCanvas was false, so there is a parent with an enabled
        // canvas at or above it.
        c = Of(*c->gameObject().parent());
    }
    return *c;
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

// ---- placement ----

void Canvas::Refresh() {
    if (!isActiveAndEnabled() || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) {
        return;
    }
    const Vector2 screen = ScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return;  // no screen (minimised): keep the last layout
    }
    // This must come before sizing and placement, which both use scaleFactor_. An enabled scaler
    // overwrites whatever setScaleFactor stored.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        scaleFactor_ = scaler->ComputeScaleFactor(screen, Screen::dpi());
        referencePixelsPerUnit_ = scaler->referencePixelsPerUnit();
    }
    RectTransform& rt = rectTransform();
    rt.setAnchors(Vector2::zero(), Vector2::zero());
    rt.setPivot({0.5f, 0.5f});
    // At scale factor 2 a screen of 1920 by 1080 pixels gives a rectangle of 960 by 540 canvas
    // units, which the overlay scale brings back to full size.
    rt.setSizeDelta(screen / scaleFactor_);
    const UIService* ui = UIService::TryCurrent();
    const Component* camera = worldCamera_.get();
    // A camera canvas falls back to overlay placement while it has no camera, no UI service or no
    // function for world units per pixel.
    if (renderMode_ == RenderMode::ScreenSpaceCamera && camera && ui &&
        ui->render.worldUnitsPerPixel) {
        PlaceForCamera(*camera, ui->render.worldUnitsPerPixel(*camera, planeDistance_));
    } else {
        PlaceOverlay(scaleFactor_);
    }
}

void Canvas::PlaceOverlay(float scale) {
    const Vector2 screen = ScreenSize();
    transform().setPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    transform().setRotation(Quaternion{});
    transform().setLocalScale({scale, scale, scale});
}

void Canvas::PlaceForCamera(const Component& camera, float worldPerPixel) {
    const Transform& eye = camera.transform();
    transform().setPosition(eye.position() + eye.forward() * planeDistance_);
    transform().setRotation(eye.rotation());
    // Pixels per canvas unit times world units per pixel gives world units per canvas unit: 2
    // times 0.01 makes a scale of 0.02.
    const float s = scaleFactor_ * worldPerPixel;
    transform().setLocalScale({s, s, s});
}

// ---- conversions ----

std::optional<Vector3> Canvas::ScreenToWorld(Vector2 screen) const {
    const Canvas& root = rootCanvas();
    const RectTransform& rt = root.rectTransform();
    if (root.renderMode_ != RenderMode::WorldSpace) {
        // The pivot is central, so local coordinates count from the screen centre: on a 1920 by
        // 1080 screen at factor 2, pixel (1160, 540) lies 200 pixels right of it and becomes (100,
        // 0).
        const Vector2 local = (screen - ScreenSize() * 0.5f) / root.scaleFactor_;
        return root.transform().TransformPoint({local.x, local.y, 0.0f});
    }
    // A world-space canvas can stand at any angle, so its corners are projected and the screen
    // point is mapped back through the quad they form. If even one corner has no projection there
    // is no quad, and the result is empty.
    std::array<Vector2, 4> corners;
    const auto world = rt.GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        const auto p = root.WorldToScreen(world[i]);
        if (!p) {
            return std::nullopt;
        }
        corners[i] = *p;
    }
    const auto local = ScreenQuad(rt.rect(), corners).ToLocal(screen);
    if (!local) {
        return std::nullopt;
    }
    return root.transform().TransformPoint({local->x, local->y, 0.0f});
}

std::optional<Vector2> Canvas::WorldToScreen(Vector3 world) const {
    const Canvas& root = rootCanvas();
    if (root.renderMode_ != RenderMode::WorldSpace) {
        const Vector3 local = root.transform().InverseTransformPoint(world);
        // The inverse of the screen-space step in ScreenToWorld; distance off the canvas plane is
        // dropped.
        return ui::Flat(local) * root.scaleFactor_ + ScreenSize() * 0.5f;
    }
    const UIService* ui = UIService::TryCurrent();
    if (!ui || !ui->render.worldToScreen) {
        return std::nullopt;
    }
    return ui->render.worldToScreen(root.worldCamera_.get(), world);
}

// ---- lifecycle ----

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    UIService::Current().Register(*this);
    Refresh();
}

void Canvas::OnDisable() {
    // Disabling tolerates having no current UI service, in which case there is nothing to
    // unregister from.
    if (UIService* ui = UIService::TryCurrent()) {
        ui->Unregister(*this);
    }
}

void Canvas::RemapReferences(const ReferenceMap& map) {
    map.Remap(worldCamera_);
}

void Canvas::RegisterType() {
    TypeRegistry::Instance()
        .Component<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode_)
        .Field("sortingOrder", &Canvas::sortingOrder_)
        .Field("overrideSorting", &Canvas::overrideSorting_)
        .Field("planeDistance", &Canvas::planeDistance_)
        .Field("scaleFactor", &Canvas::scaleFactor_);
}

}  // namespace engine
