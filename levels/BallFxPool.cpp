/*
 * Keeps the newest awakened pool reachable through `instance()` and fills it during Awake.
 */
#include "levels/BallFxPool.h"

void BallFxPool::Awake() {
    instance_ = this;
    FillPool();
}
