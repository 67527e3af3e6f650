#include "platform/PlatformTypes.h"

#include "platform/audio/AudioTypes.h"
#include "platform/render/RenderTypes.h"

void RegisterPlatformTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
}
