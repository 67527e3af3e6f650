#include "park/ParkTypes.h"

#include "park/BuildingCtrl.h"
#include "park/BuildingMananger.h"
#include "platform/engine/TypeRegistry.h"

void RegisterParkTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Component<BuildingMananger>("BuildingMananger");
    registry.Component<BuildingCtrl>("BuildingCtrl")
        .Field("touristAITargetPos", &BuildingCtrl::touristAITargetPos)
        .Field("animator", &BuildingCtrl::animator);
}
