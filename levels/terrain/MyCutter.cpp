/*
 * Cuts sand either along a flight or once in place, then destroys its own object. With a target, a
 * tween moves the object, cuts at its updates and removes it on completion; without one, two
 * timers do the cut and the removal. Both routes cut through the static CutRegionsAround, which
 * other components can call with themselves as carrier.
 */
#include "levels/terrain/MyCutter.h"

#include "levels/terrain/LevelManager.h"
#include "levels/terrain/RegionGenerator.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

using engine::Vector3;

void MyCutter::Start() {
    if (const engine::GameObject* to = targetPos.get()) {
        FlyToTarget(*to);
        return;
    }
    Invoke("Cut", 0.0f, [this] { Cut(); });
    Invoke("DeleteSelf", kLifeSeconds, [this] { DeleteSelf(); });
}

void MyCutter::FlyToTarget(const engine::GameObject& to) {
    engine::Transform& t = transform();
    // t is itself a reference, so the lambdas stay bound to the transform after this function
    // returns.
    engine::Tweens::To([&t] { return t.position(); }, [&t](Vector3 p) { t.setPosition(p); },
                       to.transform().position(), kFlightSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(gameObject())
        .OnUpdate([this] { Cut(); })
        .OnComplete([this] { DeleteSelf(); });
}

void MyCutter::Cut() {
    CutRegionsAround(*this, radius);
}

void MyCutter::DeleteSelf() {
    engine::Destroy(gameObject());
}

void MyCutter::CutRegionsAround(const engine::Component& carrier, float radius) {
    const LevelManager* manager = LevelManager::Instance();
    if (!manager) {
        return;
    }
    // Read once, so all regions found are cut around the same point.
    const Vector3 position = carrier.transform().position();
    for (const engine::Handle<RegionGenerator>& entry :
         manager->FindMyActiveRegions(carrier.gameObject())) {
        if (RegionGenerator* region = entry.get()) {
            region->Cut(position, radius);
        }
    }
}
