#include "platform/engine/GameObject.h"

#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace engine {

GameObject* GameObject::Create(std::string name) {
    return Runtime::Current().CreateObject(std::move(name));
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole: each descendant
    // after its own children and before its next sibling, as nested destructors would free
    // them. The walk keeps its place on the heap, so a tree of any depth can be freed; by the
    // time a descendant's destructor runs, its children are gone and it recurses no further.
    if (!children_.empty()) {
        struct Level {
            GameObject* object;
            std::size_t next;
        };
        std::vector<Level> stack{{this, 0}};
        while (stack.size() > 1 || stack.back().next < children_.size()) {
            Level& level = stack.back();
            if (level.next < level.object->children_.size()) {
                GameObject* const child = level.object->children_[level.next++].get();
                if (child) {
                    stack.push_back({child, 0});
                }
                continue;
            }
            level.object->children_.clear();  // freed already, one by one
            stack.pop_back();
            const Level& parent = stack.back();
            parent.object->children_[parent.next - 1].reset();
        }
    }
    children_.clear();
    components_.clear();
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) {
        root = root->parent_;
    }
    return root->scene_;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go; go = go->parent_) {
        if (!go->activeSelf_ || go->destroyed_) {
            return false;
        }
        if (!go->parent_) {
            return go->scene_ != nullptr;
        }
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // Walked even when the flags say nothing changed below: inside another walk, components
    // that walk has not reached yet still hold their old state. The walk only calls the
    // components whose state differs from what the hierarchy now says.
    if (Runtime* rt = Runtime::TryCurrent()) {
        rt->PropagateActivation(*this);
    }
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[index].get();
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_) {
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    for (const GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            throw std::invalid_argument("cannot parent " + name_ + " under its own child");
        }
    }
    if (destruction_ != 0 || destroyed_) {
        // It dies with the tree it is in; moving it out would leave a dead object in a live one.
        Debug::LogError("Cannot move " + name_ + " to a new parent: it is being destroyed");
        return;
    }
    const Vector3 worldPos = transform_.position();
    const Quaternion worldRot = transform_.rotation();
    const Vector3 worldScale = transform_.lossyScale();

    std::unique_ptr<GameObject> self;
    Scene* oldScene = scene();
    if (parent_) {
        auto& list = parent_->children_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == this) {
                self = std::move(*it);
                list.erase(it);
                break;
            }
        }
    } else if (scene_) {
        self = scene_->TakeRoot(*this);
    }
    if (!self) {
        throw std::logic_error("cannot reparent " + name_ + ": it is owned by a detached holder");
    }
    if (newParent) {
        parent_ = newParent;
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        Scene* target = oldScene ? oldScene : &Runtime::Current().sceneForNewObjects();
        target->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        const Vector3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vector3::one();
        transform_.setLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                  parentScale.z != 0 ? worldScale.z / parentScale.z : 0});
    }
    // Walked whatever the flags say, for the same reason as in SetActive.
    if (Runtime* rt = Runtime::TryCurrent()) {
        rt->PropagateActivation(*this);
    }
}

void GameObject::AddChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->scene_ = nullptr;
    GameObject& ref = *child;
    children_.push_back(std::move(child));
    if (ref.activeInHierarchy()) {
        if (Runtime* rt = Runtime::TryCurrent()) {
            rt->PropagateActivation(ref);
        }
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (activeInHierarchy()) {
        if (Runtime* rt = Runtime::TryCurrent()) {
            rt->OnComponentAttached(*raw);
        }
    }
    return raw;
}

}  // namespace engine
