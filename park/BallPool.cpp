/*
 * Registers itself as the scene's pool and fills it on creation.
 */
#include "park/BallPool.h"

void BallPool::Awake() {
    instance_ = this;
    FillPool();
}
