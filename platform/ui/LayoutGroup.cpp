/*
 * Gathers the children a layout group works on, keeps the totals it reports, and turns offsets
 * from the top-left corner into anchored positions. In a rebuild, the horizontal calculation
 * refills the child list, the derived group stores its totals per axis, and later places each
 * child from a start offset. Between rebuilds, setters and a per-frame comparison of the children
 * decide when to queue the next one.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VectorAxis.h"

namespace engine {

namespace {
// One enabled ignorer that says yes is enough; a disabled one has no say.
bool IgnoresLayout(const GameObject& go) {
    for (const auto& c : go.components()) {
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c.get());
        if (ignorer && c->isActiveAndEnabled() && ignorer->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

bool HasEnabledGroup(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<const ILayoutGroup*>(c.get())) {
            return true;
        }
    }
    return false;
}
}  // namespace

// The child list, totals and signature describe the other group's children, so they are not
// copied. With an empty signature, the copy's first LateUpdate sees a change as soon as it has
// children.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

RectTransform& LayoutGroup::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void LayoutGroup::setPadding(RectOffset padding) {
    if (!(padding == padding_)) {
        padding_ = padding;
        SetDirty();
    }
}

void LayoutGroup::setChildAlignment(TextAnchor alignment) {
    if (alignment != childAlignment_) {
        childAlignment_ = alignment;
        SetDirty();
    }
}

// The list is refilled only here, so the other three passes of a rebuild work on the same
// children. Handles are kept because a child can be destroyed before a later pass.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    const GameObject& go = gameObject();
    for (int i = 0; i < go.childCount(); ++i) {
        GameObject* child = go.child(i);
        if (!child->activeInHierarchy() || IgnoresLayout(*child)) {
            continue;
        }
        if (auto* rt = child->GetComponent<RectTransform>()) {
            rectChildren_.emplace_back(rt);
        }
    }
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& h : rectChildren_) {
        if (h) {
            out.push_back(h.get());
        }
    }
    return out;
}

// An inactive group queues nothing; OnEnable makes up for it.
void LayoutGroup::SetDirty() {
    if (isActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    }
}

// Marks directly, since SetDirty would drop the request once the group no longer counts as active.
void LayoutGroup::OnDisable() {
    // The parent's layout, if any, closes the gap this group leaves.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // A nested group is resized by its parent's rebuild, which lays it out too.
    const GameObject* parent = gameObject().parent();
    // Without this test, a resize made by the parent's rebuild would queue yet another one.
    if (!parent || !HasEnabledGroup(*parent)) {
        SetDirty();
    }
}

void LayoutGroup::LateUpdate() {
    auto signature = ChildSignature();
    if (signature != signature_) {
        signature_ = std::move(signature);
        SetDirty();
    }
}

// Packs identity and active flag into one number per child: id 21 gives 43 when active and 42 when
// not. The numbers stay in child order, so a reordering also counts as a change, as does adding,
// removing or switching a child.
std::vector<std::int64_t> LayoutGroup::ChildSignature() const {
    std::vector<std::int64_t> ids;
    const GameObject& go = gameObject();
    ids.reserve(static_cast<std::size_t>(go.childCount()));
    for (int i = 0; i < go.childCount(); ++i) {
        const GameObject* child = go.child(i);
        ids.push_back(child->GetInstanceID() * 2 + (child->activeSelf() ? 1 : 0));
    }
    return ids;
}

// ---- helpers for derived groups ----

float LayoutGroup::GetTotalMinSize(int axis) const {
    return ui::Get(totalMin_, axis);
}

float LayoutGroup::GetTotalPreferredSize(int axis) const {
    return ui::Get(totalPreferred_, axis);
}

float LayoutGroup::GetTotalFlexibleSize(int axis) const {
    return ui::Get(totalFlexible_, axis);
}

// Reads the anchor as a cell in rows of three: value 5 gives 5 % 3 = 2, so 1.0 (right), and 5 / 3
// = 1, so 0.5 (middle). The enum's order must keep to this grid.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// With width 300, left padding 10, right padding 20 and content 150, the surplus is 300 − 180 =
// 120; centred, the content starts at 10 + 60 = 70. Content that is too large gives a negative
// surplus, so centred content sticks out on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding +
        static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = ui::Get(rectTransform().rect().size(), axis);
    const float surplus = available - required;
    const float start = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
    ui::Set(totalMin_, axis, totalMin);
    ui::Set(totalPreferred_, axis, totalPreferred);
    ui::Set(totalFlexible_, axis, totalFlexible);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxisWithScale(child, axis, pos, ui::Get(child.sizeDelta(), axis), 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 delta = child.sizeDelta();
    ui::Set(delta, axis, size);
    child.setSizeDelta(delta);
    SetChildAlongAxisWithScale(child, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size,
                                             float scaleFactor) {
    // With both anchors on one point, sizeDelta is the size itself and the position is measured
    // from the parent's top-left corner.
    child.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    Vector2 position = child.anchoredPosition();
    const float pivot = ui::Get(child.pivot(), axis);
    // The y axis points up, so moving down is negative and the distance to the pivot is taken from
    // the top edge. For pos 10, size 40 and pivot 0.25, x is 10 + 10 = 20 and y is −10 − 30 = −40.
    ui::Set(
        position, axis,
        axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor);
    child.setAnchoredPosition(position);
}

}  // namespace engine
