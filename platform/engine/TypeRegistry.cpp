/*
 * Keeps one entry per registered name and finds it by name or by C++ type. The entries are owned
 * by a list, while both lookup maps hold plain pointers into it.
 */
#include "platform/engine/TypeRegistry.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields) {
        if (f.name == field) {
            return &f;
        }
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
    // Registering again (a second start-up in the same process) replaces the fields.
    if (const auto it = byName_.find(name); it != byName_.end()) {
        *it->second = TypeInfo{};
        // The entry was cleared in place, so pointers that Find returned earlier still lead to it.
        it->second->name = name;
        it->second->type = type;
        byType_[type] = it->second;
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo& ref = *info;
    byName_[name] = &ref;
    byType_[type] = &ref;
    // Each entry has its own heap allocation, so growth of the list does not move it.
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
