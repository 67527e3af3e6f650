/*
 * Keeps components sorted by execution order even when the list changes during a walk. Outside a
 * walk Add and Compact act at once; inside one, Add parks the component and Compact only sets a
 * flag. EndWalk then carries out both.
 */
#include "platform/engine/BehaviourList.h"

#include <algorithm>

#include "platform/engine/Component.h"

namespace engine {

void BehaviourList::Add(Component& component) {
    if (walks_ > 0) {
        joining_.push_back(&component);
        return;
    }
    Insert(component);
}

void BehaviourList::Insert(Component& component) {
    const int order = component.executionOrder();
    if (entries_.empty() || entries_.back()->executionOrder() <= order) {
        entries_.push_back(&component);
        return;
    }
    // The upper bound lands behind equal orders, keeping registration order: adding 0 to 0, 0, 5
    // inserts at index 2.
    const auto at =
        std::upper_bound(entries_.begin(), entries_.end(), order,
                         [](int o, const Component* other) { return o < other->executionOrder(); });
    entries_.insert(at, &component);
}

void BehaviourList::Compact() {
    if (walks_ > 0) {
        compactAfterWalk_ = true;
        return;
    }
    std::erase_if(entries_, [](const Component* c) { return c->destroyed_; });
    std::erase_if(joining_, [](const Component* c) { return c->destroyed_; });
}

void BehaviourList::EndWalk() {
    // Walks can nest, and only the outermost one applies the waiting changes.
    if (--walks_ > 0) {
        return;
    }
    for (Component* c : joining_) {
        Insert(*c);
    }
    joining_.clear();
    if (compactAfterWalk_) {
        compactAfterWalk_ = false;
        Compact();
    }
}

}  // namespace engine
