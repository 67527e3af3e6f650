#pragma once
// The few tween shortcuts of the level objects. Each tween is bound to the object it moves, so
// it ends quietly with that object.
#include "platform/engine/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

class LevelTweens {
  public:
    LevelTweens() = delete;

    static engine::Tween Scale(engine::GameObject& object, engine::Vector3 end, float seconds);
    static engine::Tween LocalMove(engine::GameObject& object, engine::Vector3 end, float seconds);
    static engine::Tween LocalMoveX(engine::GameObject& object, float x, float seconds);
    static engine::Tween LocalMoveY(engine::GameObject& object, float y, float seconds);
    static engine::Tween LocalRotate(engine::GameObject& object, engine::Vector3 euler,
                                     float seconds);
    static engine::Tween Fade(engine::Graphic& graphic, float alpha, float seconds);
};
