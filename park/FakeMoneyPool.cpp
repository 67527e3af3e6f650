/*
 * Makes itself reachable through instance() and fills the pool as soon as it is created.
 */
#include "park/FakeMoneyPool.h"

void FakeMoneyPool::Awake() {
    instance_ = this;
    FillPool();
}
