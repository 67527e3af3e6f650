#include "platform/engine/Transform.h"

#include <array>
#include <cstddef>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace engine {

namespace {
float SafeDivide(float v, float by) {
    return by != 0.0f ? v / by : 0.0f;
}
}  // namespace

// The world pose is composed from the root down, in the same order of operations as
// "parent's pose, then this local pose", so results are bit for bit those of the recursive
// definition; walking a loop instead of recursing keeps a chain of any depth off the stack
// and costs one pass per query. Chains up to kInline deep need no heap.
Transform::WorldPose Transform::ComposeWorldPose() const {
    constexpr std::size_t kInline = 32;
    std::array<const Transform*, kInline> inlineChain{};
    std::vector<const Transform*> deepChain;
    std::size_t depth = 0;
    for (const Transform* t = this; t; t = t->parent()) {
        if (depth < kInline) {
            inlineChain[depth] = t;
        } else {
            if (deepChain.empty()) {
                deepChain.assign(inlineChain.begin(), inlineChain.end());
            }
            deepChain.push_back(t);
        }
        ++depth;
    }
    const Transform* const* chain = deepChain.empty() ? inlineChain.data() : deepChain.data();
    // chain[depth - 1] is the root, chain[0] this transform.
    const Transform* root = chain[depth - 1];
    WorldPose pose{root->localPosition_, root->localRotation_, root->localScale_};
    for (std::size_t i = depth - 1; i-- > 0;) {
        const Transform* child = chain[i];
        pose.position =
            pose.position + pose.rotation * Vector3::Scale(pose.scale, child->localPosition_);
        pose.rotation = pose.rotation * child->localRotation_;
        pose.scale = Vector3::Scale(pose.scale, child->localScale_);
    }
    return pose;
}

Vector3 Transform::position() const {
    return ComposeWorldPose().position;
}

void Transform::setPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return ComposeWorldPose().rotation;
}

void Transform::setRotation(Quaternion q) {
    const Transform* p = parent();
    localRotation_ = (p ? Quaternion::Inverse(p->rotation()) * q : q).normalized();
}

Vector3 Transform::lossyScale() const {
    return ComposeWorldPose().scale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const WorldPose pose = ComposeWorldPose();
    return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const WorldPose pose = ComposeWorldPose();
    const Vector3 s = pose.scale;
    const Vector3 unrotated = Quaternion::Inverse(pose.rotation) * (world - pose.position);
    return {SafeDivide(unrotated.x, s.x), SafeDivide(unrotated.y, s.y),
            SafeDivide(unrotated.z, s.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 euler, Space space) {
    const Quaternion q = Quaternion::Euler(euler);
    if (space == Space::Self) {
        localRotation_ = (localRotation_ * q).normalized();
    } else {
        setRotation(q * rotation());
    }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 dir = target - position();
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
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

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
