#pragma once
// The guidance list of the park: (priority, target) pairs of the things the player could do next
// (0 sell balls at the shop, 1 collect ripe gems, 2 buy an affordable attraction). Every Add and
// Remove re-evaluates the guidance arrow (PlayerMoveTips::CheckAreaList). Targets are weak: a
// destroyed target reads as none.
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

struct InteractiveArea {
    int priority = 0;
    engine::Handle<engine::GameObject> target;

    bool operator==(const InteractiveArea& other) const {
        return priority == other.priority && target == other.target;
    }
};

class CustomInteractiveAreaList {
  public:
    // Declared for listeners of the list; nothing raises it.
    engine::Event<> ChangeData;

    // Appends the pair unless it is (0, none) or present already, then re-evaluates the arrow.
    void Add(InteractiveArea area);
    // Removes the first equal pair (false when none was listed, or for (0, none)); re-evaluates
    // the arrow in any case except for (0, none).
    bool Remove(const InteractiveArea& area);
    bool Contains(const InteractiveArea& area) const;

    const std::vector<InteractiveArea>& items() const { return items_; }
    // Empties the list without re-evaluating the arrow (the park is closing).
    void Clear() { items_.clear(); }

  private:
    static bool Ignored(const InteractiveArea& area) { return area.priority == 0 && !area.target; }

    std::vector<InteractiveArea> items_;
};
