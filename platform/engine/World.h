#pragma once
// Object creation, destruction and global queries of the running engine.
// Global queries search the active scene, then the persistent objects, in pre-order, and skip
// inactive objects (children of inactive parents included).
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace engine {

inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
    return Runtime::Current().Instantiate(original, parent, worldPositionStays);
}
inline GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
    return Runtime::Current().Instantiate(original, parent, false, &position, &rotation);
}
// A copy of the object that holds `original`, returning the copy's matching component.
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original.gameObject(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

// Deferred to the end of the frame; calling it again does nothing.
inline void Destroy(GameObject& object) {
    Runtime::Current().Destroy(object);
}
inline void Destroy(Component& component) {
    Runtime::Current().Destroy(component);
}
inline void Destroy(GameObject* object) {
    if (object) {
        Destroy(*object);
    }
}
inline void DestroyImmediate(GameObject& object) {
    Runtime::Current().DestroyImmediate(object);
}
inline void DestroyImmediate(Component& component) {
    Runtime::Current().DestroyImmediate(component);
}
// Moves the object's root into the persistent scene (marking a child marks its whole root).
inline void DontDestroyOnLoad(GameObject& object) {
    Runtime::Current().DontDestroyOnLoad(object);
}

namespace detail {
// Visits active objects of all loaded scenes in pre-order until f returns true.
template <class F>
bool VisitActive(F&& f) {
    bool stop = false;
    Runtime::Current().ForEachRoot([&](GameObject& root) {
        if (stop) {
            return;
        }
        root.VisitPreOrder([&](GameObject& go) {
            if (stop || !go.activeInHierarchy()) {
                return false;
            }
            stop = f(go);
            return !stop;
        });
    });
    return stop;
}
}  // namespace detail

template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    detail::VisitActive([&](GameObject& go) {
        found = go.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    detail::VisitActive([&](GameObject& go) {
        for (T* c : go.GetComponents<T>()) {
            out.push_back(c);
        }
        return false;
    });
    return out;
}

// By name, or by path "Root/Child" from a root.
GameObject* Find(std::string_view nameOrPath);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

}  // namespace engine
