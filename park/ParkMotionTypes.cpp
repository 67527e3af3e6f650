#include "park/ParkMotionTypes.h"

#include "park/CameraManager.h"
#include "park/JoyStickPanel.h"
#include "park/PlayerMoveBehaviour.h"
#include "park/TouchManager.h"
#include "park/UIFaceToCamera.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/UICallRegistry.h"

namespace {

void RegisterAvatarTypes(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    registry.Component<TouchManager>("TouchManager")
        .Field("playerCanMove", &TouchManager::playerCanMove);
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
    calls.Add<CameraManager>("CameraMoveToPlayer", &CameraManager::CameraMoveToPlayer);
    registry.Component<UIFaceToCamera>("UIFaceToCamera");
}

}  // namespace

void RegisterParkMotionTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    engine::UICallRegistry& calls = engine::UICallRegistry::Instance();
    RegisterAvatarTypes(registry, calls);
}
