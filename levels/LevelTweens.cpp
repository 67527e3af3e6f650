/*
 * Builds each tween from a getter, a setter, an end value and a duration in seconds. The lambdas
 * hold a plain reference to the object's transform or graphic, so SetTarget is essential: it ties
 * the tween to that object, and without it a setter could run on a destroyed one.
 */
#include "levels/LevelTweens.h"

#include "platform/tween/Tweens.h"

engine::Tween LevelTweens::Scale(engine::GameObject& object, engine::Vector3 end, float seconds) {
    engine::Transform& t = object.transform();
    return engine::Tweens::To([&t] { return t.localScale(); },
                              [&t](engine::Vector3 s) { t.setLocalScale(s); }, end, seconds)
        .SetTarget(object);
}

// Writes all three axes at every step, so it would override a single-axis tween running on the
// same object.
engine::Tween LevelTweens::LocalMove(engine::GameObject& object, engine::Vector3 end,
                                     float seconds) {
    engine::Transform& t = object.transform();
    return engine::Tweens::To([&t] { return t.localPosition(); },
                              [&t](engine::Vector3 p) { t.setLocalPosition(p); }, end, seconds)
        .SetTarget(object);
}

engine::Tween LevelTweens::LocalMoveX(engine::GameObject& object, float x, float seconds) {
    engine::Transform& t = object.transform();
    return engine::Tweens::To([&t] { return t.localPosition().x; },
                              [&t](float v) {
                                  // Reads the position afresh and replaces one axis, so a change
                                  // to y or z made during the tween survives.
                                  engine::Vector3 p = t.localPosition();
                                  p.x = v;
                                  t.setLocalPosition(p);
                              },
                              x, seconds)
        .SetTarget(object);
}

engine::Tween LevelTweens::LocalMoveY(engine::GameObject& object, float y, float seconds) {
    engine::Transform& t = object.transform();
    return engine::Tweens::To([&t] { return t.localPosition().y; },
                              [&t](float v) {
                                  // A ball at height 1.8 sent to 1.45 keeps whatever x and z it
                                  // has at that moment.
                                  engine::Vector3 p = t.localPosition();
                                  p.y = v;
                                  t.setLocalPosition(p);
                              },
                              y, seconds)
        .SetTarget(object);
}

engine::Tween LevelTweens::LocalRotate(engine::GameObject& object, engine::Vector3 euler,
                                       float seconds) {
    engine::Transform& t = object.transform();
    // The end is given in Euler angles, while the running value is read and written as a
    // quaternion.
    return engine::Tweens::ToRotation([&t] { return t.localRotation(); },
                                      [&t](engine::Quaternion q) { t.setLocalRotation(q); }, euler,
                                      seconds)
        .SetTarget(object);
}

// Reads and writes the whole colour, although only the alpha has an end value. The graphic itself
// is the target here, not its game object.
engine::Tween LevelTweens::Fade(engine::Graphic& graphic, float alpha, float seconds) {
    return engine::Tweens::ToAlpha([&graphic] { return graphic.color(); },
                                   [&graphic](engine::Color c) { graphic.setColor(c); }, alpha,
                                   seconds)
        .SetTarget(graphic);
}
