/*
 * Looks a key up in one kind's table, then asks that kind's loader and keeps what it returns.
 */
#include "platform/render/AssetTable.h"

namespace engine {

std::shared_ptr<void> AssetTable::FindIn(KindTable& table, const std::string& key) {
    if (const auto it = table.assets.find(key); it != table.assets.end()) {
        return it->second;
    }
    if (!table.loader) {
        return nullptr;
    }
    std::shared_ptr<void> loaded = table.loader(key);
    // A miss is not stored, so the next lookup asks the loader again.
    if (loaded) {
        table.assets[key] = loaded;
    }
    return loaded;
}

}  // namespace engine
