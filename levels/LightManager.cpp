/*
 * Applies the component's shadowDistance to the global quality settings once, on Awake.
 */
#include "levels/LightManager.h"

#include "platform/render/QualitySettings.h"

void LightManager::Awake() {
    engine::QualitySettings::setShadowDistance(shadowDistance);
}
