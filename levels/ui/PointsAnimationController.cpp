#include "levels/ui/PointsAnimationController.h"

#include "platform/engine/Handle.h"

namespace {

engine::Handle<PointsAnimationController>& Registered() {
    static engine::Handle<PointsAnimationController> instance;
    return instance;
}

}  // namespace

PointsAnimationController* PointsAnimationController::Instance() {
    return Registered().get();
}

void PointsAnimationController::Awake() {
    stopAnimation = false;
    Registered() = this;
}
