#include "park/ParkMotionTypes.h"

#include "park/TouchManager.h"
#include "platform/engine/TypeRegistry.h"

void RegisterParkMotionTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Component<TouchManager>("TouchManager")
        .Field("playerCanMove", &TouchManager::playerCanMove);
}
