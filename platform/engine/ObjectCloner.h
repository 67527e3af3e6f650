#pragma once
#include <memory>

namespace engine {

class GameObject;
class ReferenceMap;

// Deep copy of an object tree for instantiation: objects with their names, tags, layers,
// switches and local poses, components through their copy constructors. References inside the
// tree are moved to the copies afterwards (registered reference fields, then each component's
// RemapReferences). The copy is detached: no callback has run.
class ObjectCloner {
  public:
    static std::unique_ptr<GameObject> Clone(const GameObject& source);

  private:
    static std::unique_ptr<GameObject> CopyTree(const GameObject& source, ReferenceMap& map);
    // One object and its components, without children.
    static std::unique_ptr<GameObject> CopyObject(const GameObject& source, ReferenceMap& map);
    static void Remap(GameObject& copy, const ReferenceMap& map);
};

}  // namespace engine
