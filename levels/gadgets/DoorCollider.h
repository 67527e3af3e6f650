#pragma once
// The trigger of a multiplying gate. Every ball that passes queues (multiple − 1) clone orders,
// once per ball; the orders are spawned one per cool-down, or, without a cool-down, about half
// of the waiting ones each frame. Clones are copies of the standard ball at the spot where the
// ball passed, and the gate never multiplies them again.
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
}

class DoorCollider : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "DoorCollider";
    static constexpr std::string_view BallTag = "Ball";

    // One clone still to spawn.
    struct NeedCloneBall {
        engine::Handle<engine::GameObject> ballParent;
        bool hadParent = false;  // tells "under the scene root" from "under a parent now gone"
        engine::Vector3 ballPosition;
    };

    int doorMultiple = 0;
    float newBallcd = 0.0f;  // seconds between clones; 0 or less spawns by halves each frame
    float cdNow = 0.0f;
    // Instance ids of the balls this gate has multiplied or made; ids are never reused.
    std::set<std::int64_t> ballsHashSet;
    std::deque<NeedCloneBall> cloneBallsQueue;
    engine::Handle<engine::GameObject> standardBall;
    std::function<void()> triggrtDoor;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    void SpawnByHalves();
    void SpawnByCooldown();
    void SpawnFront();
    void Spawn(const NeedCloneBall& order);
};
