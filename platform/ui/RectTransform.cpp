/*
 * Computes a rectangle from its parent's and keeps it in step with the Transform. Setters that
 * change the shape first call Adopt to take in direct Transform moves, then alter the fields, then
 * call Changed, which writes the local position and compares the rectangle with the last one. A
 * difference informs the object's components and then refreshes the children, which repeat the
 * process down the tree. The applied values stored by Write are what Adopt compares against.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/SafeCall.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/VectorAxis.h"

namespace engine {

// Marks the position as given, so the first Adopt keeps it instead of deriving one from the
// Transform.
template <>
struct FieldCodec<RectTransform::Position> {
    static void Read(const nlohmann::json& j, RectTransform::Position& out, LoadContext& ctx) {
        FieldCodec<Vector2>::Read(j, out.value, ctx);
        out.given = true;
    }
};

using ui::Flat;
using ui::Scale;

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) {
        return *rt;
    }
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRectTransform() const {
    GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// ---- geometry ----

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = parentRectTransform();
    // Without a parent rectangle an empty one stands in, so stretched anchors add no size.
    return parent ? parent->rect() : Rect{};
}

// The result is in the parent's local units, measured from its pivot. For a parent spanning -100
// to 100 in x, anchors 0 and 1 with a pivot of 0.25 give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 min = parent.position() + Scale(parent.size(), anchorMin_);
    const Vector2 max = parent.position() + Scale(parent.size(), anchorMax_);
    return min + Scale(max - min, pivot_);
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    // Separate anchors add their share of the parent's size: a parent 200 wide, anchors 0 to 1 and
    // a sizeDelta of -20 give 180. Equal anchors skip the walk up through the parents.
    if (!(anchorMin_ == anchorMax_)) {
        size += Scale(ParentRect().size(), anchorMax_ - anchorMin_);
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (Vector3& c : corners) {
        c = transform().TransformPoint(c);
    }
    return corners;
}

// ---- anchored position and the Transform ----

void RectTransform::Adopt() {
    // Must run before anchors or pivot change, because a position not yet given is derived from
    // the current ones. After the first layout, a local position that differs from the last one
    // written means that other code moved the Transform.
    const Vector2 local = Flat(transform().localPosition());
    if (!applied_) {
        if (!anchoredPosition_.given) {
            anchoredPosition_.value = local - AnchorReference(ParentRect());
        }
    } else if (!(local == appliedLocal_)) {
        // The stored reference is used because the parent may have been resized since. With a
        // reference of 10 and a local position moved from 15 to 25, the anchored position becomes
        // 15.
        anchoredPosition_.value = local - appliedReference_;  // moved through the Transform
    }
}

void RectTransform::Write() {
    const Vector2 reference = AnchorReference(ParentRect());
    const Vector2 local = reference + anchoredPosition_.value;
    const Vector3 old = transform().localPosition();
    // Only x and y belong to the layout; the depth is kept.
    transform().setLocalPosition({local.x, local.y, old.z});
    applied_ = true;
    appliedLocal_ = local;
    appliedReference_ = reference;
}

// Gives the value that Adopt would store, without storing it.
Vector2 RectTransform::anchoredPosition() const {
    const Vector2 local = Flat(transform().localPosition());
    if (applied_) {
        return local == appliedLocal_ ? anchoredPosition_.value : local - appliedReference_;
    }
    return anchoredPosition_.given ? anchoredPosition_.value
                                   : local - AnchorReference(ParentRect());
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    Adopt();
    anchoredPosition_.value = v;
    anchoredPosition_.given = true;
    // Position has no part in rect(), so no listener or child needs to hear of it.
    Write();
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 p = anchoredPosition();
    return {p.x, p.y, transform().localPosition().z};
}

void RectTransform::setAnchoredPosition3D(Vector3 v) {
    const Vector3 old = transform().localPosition();
    // Depth goes in first, and Write then preserves it.
    transform().setLocalPosition({old.x, old.y, v.z});
    setAnchoredPosition({v.x, v.y});
}

// ---- shape ----

void RectTransform::setAnchorMin(Vector2 v) {
    setAnchors(v, anchorMax_);
}

void RectTransform::setAnchorMax(Vector2 v) {
    setAnchors(anchorMin_, v);
}

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) {
        return;
    }
    // The anchored position is kept, so the object moves if its reference point does.
    Adopt();
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::setPivot(Vector2 v) {
    if (v == pivot_) {
        return;
    }
    Adopt();
    pivot_ = v;
    Changed();
}

void RectTransform::setSizeDelta(Vector2 v) {
    if (v == sizeDelta_) {
        return;
    }
    Adopt();
    sizeDelta_ = v;
    Changed();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Scale(sizeDelta_, pivot_);
}

// Moves the lower-left corner and leaves offsetMax where it was. With pivot 0.5, size 100 and
// position 0, raising offsetMin from -50 to -30 gives size 80 and position 10, so offsetMax is
// still 10 + 40 = 50.
void RectTransform::setOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    Adopt();
    sizeDelta_ -= offset;
    anchoredPosition_.value += Scale(offset, Vector2::one() - pivot_);
    anchoredPosition_.given = true;
    Changed();
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Scale(sizeDelta_, Vector2::one() - pivot_);
}

// The mirror case: the lower-left corner stays, so the position shifts by the pivot's share of the
// offset.
void RectTransform::setOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    Adopt();
    sizeDelta_ += offset;
    anchoredPosition_.value += Scale(offset, pivot_);
    anchoredPosition_.given = true;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int a = static_cast<int>(axis);
    Vector2 delta = sizeDelta_;
    // Solves the size formula of rect() for sizeDelta: a size of 150 in a parent 200 wide with
    // anchors 0 to 1 needs -50.
    ui::Set(delta, a, size - ui::Get(ParentRect().size(), a) * ui::Get(anchorMax_ - anchorMin_, a));
    setSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = edge == RectEdge::Top || edge == RectEdge::Bottom ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    Vector2 min = anchorMin_;
    Vector2 max = anchorMax_;
    ui::Set(min, axis, fromEnd ? 1.0f : 0.0f);
    ui::Set(max, axis, fromEnd ? 1.0f : 0.0f);
    Vector2 delta = sizeDelta_;
    ui::Set(delta, axis, size);
    Vector2 position = anchoredPosition();
    const float pivot = ui::Get(pivot_, axis);
    // Both anchors sit on the chosen edge, so the position is the pivot's distance from it. For
    // the right edge, inset 10, size 40 and pivot 0.5 give -10 - 20 = -30. The other axis keeps
    // its values.
    ui::Set(position, axis, fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot);
    Adopt();
    anchorMin_ = min;
    anchorMax_ = max;
    sizeDelta_ = delta;
    anchoredPosition_.value = position;
    anchoredPosition_.given = true;
    Changed();
}

// ---- propagation ----

void RectTransform::Refresh() {
    Adopt();
    Write();
    NotifyIfResized();
}

// Callers have already run Adopt, before touching the fields.
void RectTransform::Changed() {
    Write();
    NotifyIfResized();
}

void RectTransform::NotifyIfResized() {
    const Rect now = rect();
    // The rectangle includes its origin, so a new pivot counts as a change even at the same size.
    // An equal rectangle ends the propagation here.
    if (hasLastRect_ && now == lastRect_) {
        return;
    }
    const bool first = !hasLastRect_;
    hasLastRect_ = true;
    // Stored before listeners run, so a layout started by one of them compares against the current
    // rectangle and does not report the same change again.
    lastRect_ = now;
    const Handle<RectTransform> self(this);
    // The first layout places the children but informs no listener.
    if (!first) {
        Notify();  // a listener may destroy this object on the spot
    }
    if (self) {
        LayChildren();
    }
}

void RectTransform::Notify() {
    // Handles are collected first, because a listener may add or destroy components while the list
    // is walked.
    std::vector<Handle<Component>> listeners;
    for (const auto& c : gameObject().components()) {
        listeners.emplace_back(c.get());
    }
    for (const auto& h : listeners) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) {
            continue;
        }
        SafeCall(*c, "OnRectTransformDimensionsChange",
                 [c] { c->OnRectTransformDimensionsChange(); });
    }
}

void RectTransform::LayChildren() {
    // Children keep their anchored positions; their local positions and sizes follow this
    // rectangle. Listeners may restructure the tree meanwhile, so the children are taken first
    // and each is checked before it is laid.
    std::vector<Handle<RectTransform>> children;
    for (const auto& child : gameObject().children()) {
        if (auto* rt = child->GetComponent<RectTransform>()) {
            children.emplace_back(rt);
        }
    }
    for (const auto& child : children) {
        if (RectTransform* rt = child.get(); rt && rt->gameObject().parent() == &gameObject()) {
            rt->Refresh();
        }
    }
}

void RectTransform::RegisterType() {
    TypeRegistry::Instance()
        .Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_);
}

}  // namespace engine
