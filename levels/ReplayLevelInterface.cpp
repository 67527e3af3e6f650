/*
 * Stops game time on enable, fades the listed images in, then scales the listed objects up. Empty
 * entries in either list are skipped, and disabling the dialog returns the time scale to 1.
 */
#include "levels/ReplayLevelInterface.h"

#include "levels/LevelTweens.h"
#include "platform/engine/Time.h"

namespace {
constexpr float kFadeSeconds = 1.0f;
constexpr float kPopDelay = 1.2f;
constexpr float kPopSeconds = 0.2f;
}  // namespace

void ReplayLevelInterface::OnEnable() {
    engine::Time::setTimeScale(0.0f);
    for (const auto& image : imageList) {
        if (!image) {
            continue;
        }
        engine::Color c = image->color();
        c.a = 0.0f;
        image->setColor(c);
        // Unscaled time is needed here because the level is frozen.
        LevelTweens::Fade(*image, 1.0f, kFadeSeconds).SetUpdate(true);
    }
    for (const auto& object : transformsList) {
        if (!object) {
            continue;
        }
        object->transform().setLocalScale(engine::Vector3::zero());
        LevelTweens::Scale(*object, engine::Vector3::one(), kPopSeconds)
            .SetDelay(kPopDelay)
            .SetUpdate(true);
    }
}

void ReplayLevelInterface::OnDisable() {
    engine::Time::setTimeScale(1.0f);
}
