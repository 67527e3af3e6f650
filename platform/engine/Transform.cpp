/*
 * Builds world position, rotation and scale from stored local values, so a change to a parent
 * shows in its descendants at the next query. World getters fold the parent chain from the root
 * down, and world setters convert their argument into the parent's space before storing it. Parent
 * links, children and sibling order are kept by the owning game object or its scene, where the
 * hierarchy methods read and change them.
 */
#include "platform/engine/Transform.h"

#include <array>
#include <cstddef>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace engine {

namespace {
// An axis scaled to zero has no inverse; its coordinate becomes 0 instead of infinity or NaN.
float SafeDivide(float v, float by) {
    return by != 0.0f ? v / by : 0.0f;
}

// Folds a world value from the root down to `leaf`: start(root), then value = step(value,
// child) for each transform below it. That is the recursive definition "the parent's world
// value, then this local value" with the same operations in the same order, so results are bit
// for bit the recursive ones, while a loop keeps a chain of any depth off the call stack. Each
// query folds only what it returns (a rotation needs no positions). A root costs no walk;
// chains up to kInline deep need no heap.
template <class Start, class Step>
auto FoldFromRoot(const Transform& leaf, Start start, Step step) {
    if (!leaf.parent()) {
        return start(leaf);
    }
    constexpr std::size_t kInline = 32;
    std::array<const Transform*, kInline> inlineChain;  // leaf first; only [0, depth) is read
    std::vector<const Transform*> deepChain;
    std::size_t depth = 0;
    for (const Transform* t = &leaf; t; t = t->parent()) {
        if (depth < kInline) {
            inlineChain[depth] = t;
        } else {
            // Runs once, at the 33rd transform: the 32 inline entries are copied first so that the
            // vector holds the whole chain, leaf first.
            if (deepChain.empty()) {
                deepChain.assign(inlineChain.begin(), inlineChain.end());
            }
            deepChain.push_back(t);
        }
        ++depth;
    }
    const Transform* const* chain = deepChain.empty() ? inlineChain.data() : deepChain.data();
    auto value = start(*chain[depth - 1]);
    // The root at depth - 1 is already in `value`, so the first child read is at depth - 2 and the
    // last is the leaf at 0.
    for (std::size_t i = depth - 1; i-- > 0;) {
        value = step(value, *chain[i]);
    }
    return value;
}

}  // namespace

Transform::WorldPose Transform::ComposeWorldPose() const {
    return FoldFromRoot(
        *this,
        [](const Transform& root) {
            return WorldPose{root.localPosition_, root.localRotation_, root.localScale_};
        },
        [](const WorldPose& pose, const Transform& child) {
            // The parent's scale applies before its rotation, then its position is added. With a
            // parent at x = 10, scale 2 and no rotation, a child at local x = 3 lands at 10 + 2 *
            // 3 = 16.
            return WorldPose{
                pose.position + pose.rotation * Vector3::Scale(pose.scale, child.localPosition_),
                pose.rotation * child.localRotation_,
                Vector3::Scale(pose.scale, child.localScale_)};
        });
}

Vector3 Transform::position() const {
    if (!parent()) {
        return localPosition_;  // the common root query: no pose to build
    }
    return ComposeWorldPose().position;
}

void Transform::setPosition(Vector3 world) {
    const Transform* p = parent();
    // The parent's own world pose defines the space that the local position is stored in, so this
    // transform's rotation and scale play no part.
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return FoldFromRoot(
        *this, [](const Transform& root) { return root.localRotation(); },
        [](Quaternion rotation, const Transform& child) {
            return rotation * child.localRotation();
        });
}

void Transform::setRotation(Quaternion q) {
    const Transform* p = parent();
    // Solves parent * local = q for local. Normalizing keeps rounding errors from building up over
    // repeated updates.
    localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * q : q).normalized();
}

Vector3 Transform::lossyScale() const {
    return FoldFromRoot(
        *this, [](const Transform& root) { return root.localScale(); },
        [](Vector3 scale, const Transform& child) {
            return Vector3::Scale(scale, child.localScale());
        });
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const WorldPose pose = ComposeWorldPose();
    return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const WorldPose pose = ComposeWorldPose();
    // Undoes TransformPoint in reverse order: position, rotation, then scale.
    const Vector3 unrotated = Quaternion::Inverse(pose.rotation) * (world - pose.position);
    return {SafeDivide(unrotated.x, pose.scale.x), SafeDivide(unrotated.y, pose.scale.y),
            SafeDivide(unrotated.z, pose.scale.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
    // A Self delta is rotated but not scaled, so its length stays in world units even under a
    // scaled parent.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 euler, Space space) {
    const Quaternion q = Quaternion::Euler(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes and needs no parent walk; the
        // World case multiplies on the left of the world rotation.
        localRotation_ = (localRotation_ * q).normalized();
    } else {
        setRotation(q * rotation());
    }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 dir = target - position();
    // A target at this very position gives no direction, so the rotation is left as it is.
    if (dir.sqrMagnitude() > 0.0f) {
        setRotation(Quaternion::LookRotation(dir, worldUp));
    }
}

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    owner_->SetParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return owner_->childCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* c = owner_->child(index);
    return c ? &c->transform_ : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = owner_->FindChild(path);
    return c ? &c->transform_ : nullptr;
}

int Transform::GetSiblingIndex() const {
    const GameObject* p = owner_->parent_;
    if (!p) {
        const Scene* s = owner_->scene();
        return s ? s->IndexOf(*owner_) : 0;
    }
    for (int i = 0; i < p->childCount(); ++i) {
        if (p->children_[i].get() == owner_) {
            return i;
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* p = owner_->parent_;
    if (!p) {
        Scene* s = owner_->scene_;
        if (s) {
            // `self` owns the object between its removal from the root list and its return, so it
            // stays alive during the move.
            auto self = s->TakeRoot(*owner_);
            s->AddRoot(std::move(self), index);
            owner_->scene_ = s;
        }
        return;
    }
    auto& list = p->children_;
    const int from = GetSiblingIndex();
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // Clamped after the removal, so the index counts places in the shortened list and its size
    // means last. Moving A to 2 in A, B, C leaves B, C and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() {
    // Larger than any real child count; for a child, the clamp in SetSiblingIndex turns it into
    // the last place.
    SetSiblingIndex(1 << 30);
}

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) {
        t = t->parent();
    }
    return const_cast<Transform*>(t);
}

}  // namespace engine
