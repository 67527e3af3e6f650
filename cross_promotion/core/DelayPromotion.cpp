/*
 * Compares the clock with the release second and activates the root only when strictly later:
 * 1757905454 changes nothing, 1757905455 switches it on. An empty handle is skipped.
 */
#include "cross_promotion/core/DelayPromotion.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/WallClock.h"

namespace CrossPromotion {

void DelayPromotion::Start() {
    const std::int64_t now = engine::WallClock::Current()->UnixSeconds();
    engine::Debug::Log("New TimeStamp" + std::to_string(now));
    if (now > kReleaseUnixSeconds) {
        if (engine::GameObject* root = crosspromotion.get()) {
            root->SetActive(true);
        }
    }
}

}  // namespace CrossPromotion
