/*
 * Ties text names to the components that move in the park, their editable members and the methods
 * the UI may call. RegisterParkMotionTypes fetches the two shared registries and hands them to one
 * helper for the avatar side and one for the visitor side. Member pointers go to the type registry
 * and callable methods to the UI call registry. The compiler checks the pointers but not the
 * strings, so renaming a member leaves its registered name as it was.
 */
#include "park/ParkMotionTypes.h"

#include "park/AStarMananger.h"
#include "park/CameraManager.h"
#include "park/JoyStickPanel.h"
#include "park/PlayerMoveBehaviour.h"
#include "park/TouchManager.h"
#include "park/TouristAIBehaviour.h"
#include "park/TouristAIFXPool.h"
#include "park/TouristAIManager.h"
#include "park/TouristAIPool.h"
#include "park/UIFaceToCamera.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/navigation/PathAgent.h"
#include "platform/navigation/PathGrid.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/UICallRegistry.h"

namespace {

void RegisterAvatarTypes(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    registry.Component<TouchManager>("TouchManager")
        .Field("playerCanMove", &TouchManager::playerCanMove);
    // MemberOf states JoyStickPanel as the owner, because a pointer to an inherited member has the
    // base class's type and would not by itself name the derived class.
    registry.Component<JoyStickPanel>("JoyStickPanel")
        .Field("isFixed", engine::ui::MemberOf<JoyStickPanel>(&JoyStickPanel::isFixed));
    registry.Component<PlayerMoveBehaviour>("PlayerMoveBehaviour")
        .Field("speed", &PlayerMoveBehaviour::speed)
        .Field("joyStickPanel", &PlayerMoveBehaviour::joyStickPanel);
    registry.Component<CameraManager>("CameraManager")
        .Field("mainVirtualCamera", &CameraManager::mainVirtualCamera)
        .Field("playBase", &CameraManager::playBase)
        .Field("moveTime", &CameraManager::moveTime)
        .Field("waitTime", &CameraManager::waitTime)
        .Field("joyStickPanel", &CameraManager::joyStickPanel)
        .Field("targetPointsList", &CameraManager::targetPointsList);
    // The method goes into the separate call registry, so the component entry above does not make
    // it callable by name.
    calls.Add<CameraManager>("CameraMoveToPlayer", &CameraManager::CameraMoveToPlayer);
    registry.Component<UIFaceToCamera>("UIFaceToCamera");
}

// Pool types used here must offer templates, objectsCount and bornPos with exactly the value types
// spelled out below, or the instantiation fails to compile. The word "template" before Field is
// required because the builder's type depends on Pool.
template <class Pool>
void RegisterPool(engine::TypeRegistry& registry, const char* name) {
    registry.Component<Pool>(name)
        .template Field<std::vector<engine::Handle<engine::GameObject>>>("templates",
                                                                         &Pool::templates)
        .template Field<int>("objectsCount", &Pool::objectsCount)
        .template Field<engine::Handle<engine::GameObject>>("bornPos", &Pool::bornPos);
}

void RegisterVisitorTypes(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    // The value types are written out instead of deduced, which also lets a pointer to a base
    // class member convert to one of TouristAIBehaviour.
    registry.Component<TouristAIBehaviour>("TouristAIBehaviour")
        .Field<engine::Handle<engine::PathAgent>>("agent", &TouristAIBehaviour::agent)
        .Field<engine::Handle<engine::GameObject>>("pathTargetTrans",
                                                   &TouristAIBehaviour::pathTargetTrans)
        .Field<engine::Handle<engine::GameObject>>("movementTrans",
                                                   &TouristAIBehaviour::movementTrans);
    registry.Component<TouristAIManager>("TouristAIManager")
        .Field("touristAICountPreBuilding", &TouristAIManager::touristAICountPreBuilding);
    calls.Add<TouristAIManager>("GetTouristAIFromPoolOnStart",
                                &TouristAIManager::GetTouristAIFromPoolOnStart);
    RegisterPool<TouristAIPool>(registry, "TouristAIPool");
    RegisterPool<TouristAIFXPool>(registry, "TouristAIFXPool");
    // The spelling of this name is a lookup key, so it has to change together with whatever refers
    // to it.
    registry.Component<AStarMananger>("AStarMananger")
        .Field("astarPath", &AStarMananger::astarPath)
        .Field("buildingColliders", &AStarMananger::buildingColliders);
}

}  // namespace

void RegisterParkMotionTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    engine::UICallRegistry& calls = engine::UICallRegistry::Instance();
    RegisterAvatarTypes(registry, calls);
    RegisterVisitorTypes(registry, calls);
}
