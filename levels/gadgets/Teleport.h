#pragma once
// A teleport: a ball that enters its trigger stops, shrinks and is drawn into the entry mark
// (child 0), then comes out at the exit, resized as a fresh ball. Each teleport moves a ball
// once; a ball that comes out inside another teleport is not sent straight back by it.
#include <cstdint>
#include <set>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

class Ball;

class Teleport : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Teleport";

    engine::Handle<engine::GameObject> exitPos;
    engine::Handle<engine::GameObject> _entryPos;  // child 0, found at start

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Whether this teleport has taken (or must leave alone) the ball with this instance id.
    bool HasTaken(std::int64_t ballId) const { return taken_.contains(ballId); }

  private:
    void DrawIn(Ball& ball);
    void PutOut(Ball& ball) const;
    static void PlayArrivalSound();

    // Instance ids are never reused, so a destroyed ball can never alias a new one.
    std::set<std::int64_t> taken_;
};
