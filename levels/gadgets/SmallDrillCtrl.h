#pragma once
// A small drill standing in the sand. The first ball that touches it sets it boring down to its
// target height with its bit spinning; on the way it breaks the breakable scenery it passes into
// 3D debris. At the bottom it blows up: its blast object is left in the level, the awake balls
// nearby are thrown outward (the nearest fastest), and the drill and its debris are gone.
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

class SmallDrillCtrl : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "SmallDrillCtrl";

    // ---- editor values ----
    float moveSpeed = 0.0f;                        // units per second down to the target height
    float rotationSpeed = 0.0f;                    // degrees per second of the spinning bit
    engine::Handle<engine::GameObject> targetPos;  // its height is where the drill stops
    engine::Handle<engine::GameObject> mesh;       // the spinning bit
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::GameObject> bomb;  // the blast, switched on at the bottom

    // ---- state ----
    bool isMoving = false;
    float _moveTime = 0.0f;                                          // seconds of the trip down
    std::vector<engine::Handle<engine::GameObject>> activeObstacle;  // broken so far

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;

  private:
    bool CanMove() const;
    void StartMoving();
    void StopMoving();
    void Blast() const;
    void Break(engine::GameObject& obstacle);
    engine::Routine Spin();
    engine::Routine FallApart(engine::Handle<engine::GameObject> obstacle);

    engine::Coroutine spin_;
};
