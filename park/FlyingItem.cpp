/*
 * Combines the scaling and the path into one sequence tied to the item, whose completion hands the
 * item back to its pool.
 */
#include "park/FlyingItem.h"

#include <utility>

#include "platform/tween/Ease.h"
#include "platform/tween/PathOptions.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

engine::Sequence FlyingItem::Fly(engine::GameObject& item, std::vector<engine::Vector3> path,
                                 const engine::Handle<PoolManager>& pool) {
    engine::Transform& t = item.transform();
    engine::PathOptions options;
    options.type = engine::PathType::CatmullRom;
    options.resolution = 10;
    const engine::Tween grow =
        engine::TweenLocalScale(t, engine::Vector3::one() * 2.0f, kGrowSeconds);
    const engine::Tween arc =
        engine::Tweens::ToPath([&t] { return t.position(); },
                               [&t](engine::Vector3 p) { t.setPosition(p); }, std::move(path),
                               kFlightSeconds, std::move(options))
            .SetEase(engine::Ease::Linear)
            .SetTarget(item);
    // A weak handle, because the callback runs half a second later, when the item or the pool may
    // be gone; then nothing is returned.
    engine::Handle<engine::GameObject> landed(&item);
    engine::Sequence flight = engine::Tweens::NewSequence();
    // Inserting the arc at 0 makes both run together, so the whole lasts 0.5 s; appended, it would
    // take 0.6 s.
    flight.Append(grow).Insert(0.0f, arc).SetTarget(item).OnComplete([landed, pool] {
        if (PoolManager* owner = pool.get(); owner && landed) {
            owner->ReturnPool(landed.get());
        }
    });
    return flight;
}
