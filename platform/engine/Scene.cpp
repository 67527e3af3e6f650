/*
 * Keeps a scene's root objects in order and owns them; adding or taking a root moves that
 * ownership and updates the object's back pointer to its scene.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here, where GameObject is a complete type, because destroying the owned roots needs its
// full definition.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) {
        // Roots already marked destroyed stay in the list until taken out, so the result can be
        // shorter than rootCount().
        if (!r->destroyed_) {
            out.push_back(r.get());
        }
    }
    return out;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root, int index) {
    root->scene_ = this;
    root->parent_ = nullptr;
    // With three roots, index 1 inserts before the second, while -1 or 3 appends.
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(std::move(root));
    } else {
        roots_.insert(roots_.begin() + index, std::move(root));
    }
}

// The caller receives ownership, so dropping the result deletes the object; null means it is not a
// root of this scene.
std::unique_ptr<GameObject> Scene::TakeRoot(const GameObject& root) {
    const int i = IndexOf(root);
    if (i < 0) {
        return nullptr;
    }
    auto out = std::move(roots_[i]);
    roots_.erase(roots_.begin() + i);
    out->scene_ = nullptr;
    return out;
}

int Scene::IndexOf(const GameObject& root) const {
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (roots_[i].get() == &root) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
