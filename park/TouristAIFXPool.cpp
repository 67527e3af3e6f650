/*
 * Registers itself as the effects' return pool before FillPool runs.
 */
#include "park/TouristAIFXPool.h"

#include "core/ParticleAutoDestruction.h"

void TouristAIFXPool::Awake() {
    instance_ = this;
    ParticleAutoDestruction::SetVisitorEffectPool(this);
    FillPool();
}
