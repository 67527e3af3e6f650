#pragma once
// A ball of the level: a small 2D physics disc that rolls through the carved sand into the
// truck. An active ball is coloured, falls, is followed by the camera and keeps the level
// alive; a sleeping ball is grey, a little smaller and frozen after a short settle, and wakes
// when an active ball touches it. Each active ball also watches its own movement for the
// no-move check of the ball counting, and wears the skin and trail chosen in the shop.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshCodec.h"

namespace engine {
class AudioSource;
class Renderer;
class Rigidbody2D;
}  // namespace engine

class Ball : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "Ball";

    // The colours of an active ball.
    struct ColorSet {
        std::vector<engine::Color> colors;
        engine::Color diamondColor;
        bool isDiamond = false;

        // The gem colour, else an entry drawn at every read (opaque black without colours).
        engine::Color GetColor() const;
    };

    // ---- editor values ----
    ColorSet activeColors;
    engine::Color inactiveColor;
    bool isPreactive = false;  // starts active
    std::shared_ptr<engine::Mesh> diamondMesh;
    bool isHangInTheAir = false;  // a sleeping ball freezes at once instead of settling
    // The trail templates: entry k − 1 is trail k.
    std::vector<engine::Handle<engine::GameObject>> ballTrail;

    // ---- state ----
    std::shared_ptr<engine::Material> mat;  // the renderer's own material
    engine::Handle<engine::Rigidbody2D> myRB;
    bool isDiamondLevel = false;
    engine::Handle<engine::AudioSource> _audioSource;
    int haveSound = 0;       // collision sounds on (1) or off (0), drawn when enabled
    int soundClipIndex = 3;  // 3 to 5, drawn when enabled
    bool isChangeTexture = false;
    bool noMoveIsRecorded = false;
    engine::Vector3 oldPosition;
    float checkTime = 0.2f;  // seconds between movement checks
    float timing = 0.0f;
    float checkNoMoveMax = 0.2f;

    bool IsActive() const { return isActive_; }
    void SetIsActive(bool active);

    void RandomSize();
    void ChangeSkin();
    void ChangeTrail();
    void StopMove();
    void ChangeMesh();
    // Leaves the camera's followed balls and falls freely (the kill zone swallows it).
    void PrepareToDestroy();
    void DestorySelf();
    void Initialized();
    void CheckBallMove();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  private:
    engine::Renderer* renderer() const;
    void Activate();
    void FallAsleep();
    void WearSkin(int skin);
    void ApplyMaterial(const std::shared_ptr<engine::Material>& material, bool colourIt,
                       engine::Color colour);
    void DestroyTrails();
    void PlayCollisionSound() const;
    void PlayWakeEffect(const Ball& waker) const;
    void SetMesh(const std::shared_ptr<engine::Mesh>& mesh);

    bool isActive_ = false;
};

template <>
struct engine::FieldCodec<Ball::ColorSet> {
    static void Read(const nlohmann::json& j, Ball::ColorSet& out, LoadContext& ctx);
};
