#pragma once
// A bomb in the sand. The first ball that touches it arms it: it stops dead, glows red and swells
// for a moment, then explodes. The blast releases its cutters into the level (they carve the
// sand around it), throws the awake balls nearby outward (the nearest fastest) and knocks the
// breakable scenery within reach loose as 3D debris.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

class MyCutter;

class MyBomb : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MyBomb";

    std::vector<engine::Handle<MyCutter>> myCutters;
    float boomRadius = 0.0f;  // 0 means the standard reach
    bool isBoom = false;
    float ballForce = 0.0f;  // 0 means the standard push
    engine::Handle<engine::GameObject> fx;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnDestroy() override;

    void BombsExplode();

  private:
    void Arm();
    void ReleaseCutters() const;
    void Blast() const;
    void KnockLoose(engine::GameObject& obstacle) const;
    void ShowFlash() const;
};
