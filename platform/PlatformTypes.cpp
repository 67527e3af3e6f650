/*
 * Registers the component types of six platform modules in a fixed order. A new module with its
 * own registration function must be added here to be covered.
 */
#include "platform/PlatformTypes.h"

#include "platform/audio/AudioTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UITypes.h"

void RegisterPlatformTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::RegisterUITypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterTweenTypes();
    engine::RegisterNavigationTypes();
}
