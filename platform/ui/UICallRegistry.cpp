/*
 * Finds registered calls by their exact key, and the live component that a call bound by scene
 * path runs on.
 */
#include "platform/ui/UICallRegistry.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/UIEvent.h"

namespace engine {

UICallRegistry& UICallRegistry::Instance() {
    static UICallRegistry registry;
    return registry;
}

// Null makes Find try the form without parameters; a hit points at the map's own entry, not a
// copy.
const std::any* UICallRegistry::Lookup(std::type_index type, std::string_view method,
                                       std::type_index signature) const {
    const auto it = calls_.find(Key{type, std::string(method), signature});
    return it == calls_.end() ? nullptr : &it->second;
}

Component* detail::FindSceneCallTarget(const std::string& path, std::type_index type) {
    GameObject* go = Find(path);
    if (!go) {
        return nullptr;
    }
    for (const auto& c : go->components()) {
        // typeid gives the object's dynamic type, so a component of a derived class does not
        // match.
        if (std::type_index(typeid(*c)) == type) {
            return c.get();
        }
    }
    return nullptr;
}

}  // namespace engine
