#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

class Scene;

// A named node of a scene: transform, ordered children and ordered components. Objects are
// owned by their parent, or by their scene when they are roots; templates loaded from resources
// are owned by the resource cache and never run callbacks.
class GameObject final : public Object {
  public:
    static constexpr std::string_view kTypeName = "GameObject";

    // A new active object at the root of the active scene (callbacks of components added to it
    // run at once). Requires a running engine.
    static GameObject* Create(std::string name = "New Game Object");
    // A detached object for building templates and scenes; no callbacks until placed in a scene.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);

    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Synchronous: OnEnable / OnDisable run inside the call for every component whose state
    // flips, in pre-order. Safe to call from those callbacks.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The scene this object belongs to (through its root); null for detached objects.
    Scene* scene() const;
    bool isDestroyRequested() const { return destroyRequested_; }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const;
    // First match in pre-order (this object first); inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Children in order.
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    GameObject* FindChild(std::string_view path) const;
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Takes ownership of a detached object as the last child (builders and instantiation).
    void AddChild(std::unique_ptr<GameObject> child);

    // Calls f on this object and every descendant in pre-order; f returns false to skip a subtree.
    // Any depth: the walk keeps its place on the heap, not the call stack.
    template <class F>
    void VisitPreOrder(F&& f) const;

    // "name (GameObject)".
    std::string ToString() const { return name_ + " (GameObject)"; }

  private:
    friend class Runtime;
    friend class Scene;
    friend class Transform;
    friend class ObjectCloner;
    friend class SceneLoader;

    Component* AttachComponent(std::unique_ptr<Component> component);
    // Whether `go`, reached by a search below this object that passes over inactive subtrees,
    // is active in the hierarchy. Its parent was reached, so it was active: only `go` itself
    // needs a look (the search stays linear in the depth).
    bool ActiveInSearch(const GameObject& go) const {
        return &go == this ? activeInHierarchy() : go.activeSelf_ && !go.destroyed_;
    }
    template <class T>
    static std::unique_ptr<Component> CloneAs(const Component& source);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    std::uint64_t destruction_ = 0;  // the destruction it dies in, once that has begun
    bool destroyed_ = false;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ----

// The per-frame callbacks that T overrides. A type that does not override one names
// Component's own through T; an override the frame loop cannot see from here (a private one)
// counts as an override.
template <class T>
constexpr std::uint8_t FrameCallbacksOf() {
    std::uint8_t callbacks = 0;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
                  }) {
        callbacks |= kUpdateCallback;
    }
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
                  }) {
        callbacks |= kLateUpdateCallback;
    }
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
                  }) {
        callbacks |= kFixedUpdateCallback;
    }
    return callbacks;
}

template <class T>
std::unique_ptr<Component> GameObject::CloneAs(const Component& source) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(source));
    } else {
        return nullptr;
    }
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->cloner_ = &GameObject::CloneAs<T>;
    component->frameCallbacks_ = FrameCallbacksOf<T>();
    T* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->destroyed_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!c->destroyed_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                out.push_back(typed);
            }
        }
    }
    return out;
}

template <class F>
void GameObject::VisitPreOrder(F&& f) const {
    GameObject* const self = const_cast<GameObject*>(this);
    if (!f(*self) || children_.empty()) {
        return;
    }
    // An explicit stack rather than recursion, so that a tree of any depth fits. Each level
    // reads its object's live child list by index, as the recursive walk did.
    struct Level {
        GameObject* object;
        std::size_t next;
    };
    std::vector<Level> stack{{self, 0}};
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next >= level.object->children_.size()) {
            stack.pop_back();
            continue;
        }
        GameObject* const child = level.object->children_[level.next++].get();
        if (f(*child)) {
            stack.push_back({child, 0});
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitPreOrder([&](GameObject& go) {
        if (found || (!includeInactive && !ActiveInSearch(go))) {
            return false;
        }
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitPreOrder([&](GameObject& go) {
        if (!includeInactive && !ActiveInSearch(go)) {
            return false;
        }
        for (T* c : go.GetComponents<T>()) {
            out.push_back(c);
        }
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_) {
        if (T* c = go->GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace engine
