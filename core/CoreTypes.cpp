#include "core/CoreTypes.h"

#include "platform/engine/TypeRegistry.h"

void RegisterCoreTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    (void)registry;
}
