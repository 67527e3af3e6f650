#include "platform/ui/UICallRegistry.h"

namespace engine {

UICallRegistry& UICallRegistry::Instance() {
    static UICallRegistry registry;
    return registry;
}

const std::any* UICallRegistry::Lookup(std::type_index type, std::string_view method,
                                       std::type_index signature) const {
    const auto it = calls_.find(Key{type, std::string(method), signature});
    return it == calls_.end() ? nullptr : &it->second;
}

}  // namespace engine
