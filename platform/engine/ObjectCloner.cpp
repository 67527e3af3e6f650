/*
 * Copies a tree of game objects in two passes. CopyTree builds the copies through CopyObject and
 * records each original with its copy in a ReferenceMap; Remap then walks the finished tree and
 * redirects references with that map. The passes cannot be merged, since a reference may point to
 * an object whose copy is made later. Destroyed children and components are left out, and an
 * exception releases the partial copy through its unique_ptr.
 */
#include "platform/engine/ObjectCloner.h"

#include <stdexcept>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ReferenceMap.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

std::unique_ptr<GameObject> ObjectCloner::Clone(const GameObject& source) {
    ReferenceMap map;
    auto copy = CopyTree(source, map);
    Remap(*copy, map);
    return copy;
}

std::unique_ptr<GameObject> ObjectCloner::CopyObject(const GameObject& source, ReferenceMap& map) {
    auto copy = std::make_unique<GameObject>(source.name_);
    copy->tag_ = source.tag_;
    copy->layer_ = source.layer_;
    copy->activeSelf_ = source.activeSelf_;
    copy->transform_.setLocalPosition(source.transform_.localPosition());
    copy->transform_.setLocalRotation(source.transform_.localRotation());
    copy->transform_.setLocalScale(source.transform_.localScale());
    map.Add(&source, copy.get());
    for (const auto& c : source.components_) {
        if (c->destroyed_) {
            continue;
        }
        if (!c->cloner_) {
            throw std::logic_error("cannot copy " + c->ToString() + ": not copyable");
        }
        std::unique_ptr<Component> cc = c->cloner_(*c);
        if (!cc) {
            throw std::logic_error("cannot copy " + c->ToString() + ": not copyable");
        }
        // Lets the copy be cloned in turn; a component without a cloner makes the check above
        // throw.
        cc->cloner_ = c->cloner_;
        cc->owner_ = copy.get();
        map.Add(c.get(), cc.get());
        copy->components_.push_back(std::move(cc));
    }
    return copy;
}

std::unique_ptr<GameObject> ObjectCloner::CopyTree(const GameObject& source, ReferenceMap& map) {
    auto root = CopyObject(source, map);
    // Pre-order with an explicit stack (any depth fits): each copy is attached to its parent's
    // copy before its own children are copied.
    struct Level {
        const GameObject* source;
        GameObject* copy;
        std::size_t next;
    };
    std::vector<Level> stack{{&source, root.get(), 0}};
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.source->children_.size()) {
            stack.pop_back();
            continue;
        }
        // The index advances before the child is handled, so a destroyed child is passed once and
        // the parent later resumes at the next sibling. A root with children A (holding A1) and B
        // is copied as root, A, A1, B.
        const GameObject& child = *level.source->children_[level.next++];
        if (child.destroyed_) {
            continue;
        }
        GameObject* const parent = level.copy;
        auto cc = CopyObject(child, map);
        cc->parent_ = parent;
        GameObject* const raw = cc.get();
        parent->children_.push_back(std::move(cc));
        // This push may reallocate the stack and leave `level` dangling, so it comes last and the
        // loop fetches back() again.
        stack.push_back({&child, raw, 0});
    }
    return root;
}

void ObjectCloner::Remap(GameObject& copy, const ReferenceMap& map) {
    copy.VisitPreOrder([&map](GameObject& go) {
        for (auto& c : go.components_) {
            // The lookup uses the component's exact runtime type. An unregistered type has no
            // fields to remap here and relies on its own RemapReferences below.
            if (const TypeInfo* info = TypeRegistry::Instance().Find(typeid(*c))) {
                for (const FieldInfo& f : info->fields) {
                    if (f.remap) {
                        f.remap(*c, map);
                    }
                }
            }
            c->RemapReferences(map);
        }
        return true;
    });
}

}  // namespace engine
