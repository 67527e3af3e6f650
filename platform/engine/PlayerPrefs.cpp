/*
 * Holds the process-wide current store behind one mutex, so Install can swap it while other
 * threads fetch it; callers get a shared_ptr, so a replaced store lives until its last user lets
 * go.
 */
#include "platform/engine/PlayerPrefs.h"

#include <mutex>

namespace engine {

namespace {

struct StoreSlot {
    std::mutex mutex;
    std::shared_ptr<PreferenceStore> fallback = PreferenceStore::InMemory();
    // Copies fallback, so it must stay declared after it.
    std::shared_ptr<PreferenceStore> current = fallback;
};

StoreSlot& Slot() {
    static StoreSlot slot;
    return slot;
}

}  // namespace

std::shared_ptr<PreferenceStore> PlayerPrefs::Install(std::shared_ptr<PreferenceStore> store) {
    StoreSlot& slot = Slot();
    const std::scoped_lock lock(slot.mutex);
    std::shared_ptr<PreferenceStore> previous = std::move(slot.current);
    slot.current = store ? std::move(store) : slot.fallback;
    return previous;
}

std::shared_ptr<PreferenceStore> PlayerPrefs::store() {
    StoreSlot& slot = Slot();
    const std::scoped_lock lock(slot.mutex);
    return slot.current;
}

}  // namespace engine
