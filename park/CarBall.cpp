/*
 * Switches the listed balls on or off as one group; entries whose object is unset or destroyed are
 * skipped.
 */
#include "park/CarBall.h"

namespace {
void SetAll(const std::vector<engine::Handle<engine::GameObject>>& balls, bool active) {
    for (const auto& ball : balls) {
        if (engine::GameObject* go = ball.get()) {
            go->SetActive(active);
        }
    }
}
}  // namespace

void CarBall::HideBall() {
    SetAll(balls, false);
}

void CarBall::ShowBall() {
    SetAll(balls, true);
}
