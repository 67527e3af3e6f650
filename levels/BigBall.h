#pragma once
// A container of balls: wakes like a ball when a ball touches it, and bursts into its balls on
// a triangle obstacle. Its first child is its own shape; the other children are balls kept
// inactive until the burst.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/math/Color.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

class BigBall : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BigBall";
    static constexpr float kSplitDelay = 0.2f;

    bool isActive = false;
    engine::Color activeColor;
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Handle<engine::Collider2D> _collider2D;

    void ChangeSkin();
    void ActiveAndBreak();
    void SplitIntoSmallBalls();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    void Wake();
    void Colour();
};
