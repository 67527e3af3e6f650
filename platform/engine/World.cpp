/*
 * Looks up active game objects in the current runtime by name, path or tag. The single searches
 * return the first match in visiting order, or null; the tag list may be empty.
 */
#include "platform/engine/World.h"

namespace engine {

GameObject* Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        Runtime::Current().ForEachRoot([&](GameObject& root) {
            // Once something is found, the remaining roots are skipped. A root that matches but
            // lacks the child does not end the search, as another root may share its name.
            if (found || !root.activeInHierarchy() || root.name() != rootName) {
                return;
            }
            GameObject* child = root.FindChild(nameOrPath.substr(slash + 1));
            // FindChild also returns inactive children, so activity is checked here.
            if (child && child->activeInHierarchy()) {
                found = child;
            }
        });
        return found;
    }
    detail::VisitActive([&](GameObject& go) {
        if (go.name() == nameOrPath) {
            found = &go;
        }
        return found != nullptr;
    });
    return found;
}

GameObject* FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    detail::VisitActive([&](GameObject& go) {
        if (go.CompareTag(tag)) {
            found = &go;
        }
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    detail::VisitActive([&](GameObject& go) {
        if (go.CompareTag(tag)) {
            out.push_back(&go);
        }
        // Stays false even on a match, so that later matches are collected too.
        return false;
    });
    return out;
}

}  // namespace engine
