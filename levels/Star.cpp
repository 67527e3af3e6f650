/*
 * On every enable, starts the star at scale zero and tweens size, position and rotation together
 * over kFlySeconds. Marker positions are copied as local coordinates, so they match only under an
 * equivalent parent.
 */
#include "levels/Star.h"

#include "levels/LevelTweens.h"

void Star::OnEnable() {
    engine::Transform& t = transform();
    t.setLocalScale(engine::Vector3::zero());
    if (myStartPos) {
        t.setLocalPosition(myStartPos->transform().localPosition());
    }
    LevelTweens::Scale(gameObject(), {size, size, size}, kFlySeconds);
    if (myEndPos) {
        LevelTweens::LocalMove(gameObject(), myEndPos->transform().localPosition(), kFlySeconds);
    }
    const engine::Vector3 euler = t.localEulerAngles();
    LevelTweens::LocalRotate(gameObject(), {euler.x, -180.0f, euler.z}, kFlySeconds);
}
