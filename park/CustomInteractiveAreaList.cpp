/*
 * Keeps the pairs unique and in the order they were added, and updates the list before calling the
 * arrow check, so the check sees the new state.
 */
#include "park/CustomInteractiveAreaList.h"

#include <algorithm>

#include "park/PlayerMoveTips.h"

void CustomInteractiveAreaList::Add(InteractiveArea area) {
    if (Ignored(area) || Contains(area)) {
        return;
    }
    items_.push_back(std::move(area));
    PlayerMoveTips::CheckAreaList();
}

bool CustomInteractiveAreaList::Remove(const InteractiveArea& area) {
    if (Ignored(area)) {
        return false;
    }
    // Equality needs both parts: the same target under priorities 1 and 2 is two entries, and this
    // finds one.
    const auto it = std::find(items_.begin(), items_.end(), area);
    const bool removed = it != items_.end();
    if (removed) {
        items_.erase(it);
    }
    PlayerMoveTips::CheckAreaList();
    return removed;
}

bool CustomInteractiveAreaList::Contains(const InteractiveArea& area) const {
    return std::find(items_.begin(), items_.end(), area) != items_.end();
}
