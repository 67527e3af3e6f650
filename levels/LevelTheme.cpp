/*
 * Recolours the wall material on each enable; without a material or colours nothing changes.
 */
#include "levels/LevelTheme.h"

#include "platform/engine/Random.h"

void LevelTheme::OnEnable() {
    if (!wall || wallColors.empty()) {
        return;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(wallColors.size()));
    wall->setColor(wallColors[static_cast<std::size_t>(pick)]);
}
