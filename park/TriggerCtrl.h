#pragma once
// The base of the park's pay spots: a trigger volume on the ground that shows the price still to
// pay for its building on a label and on a ring, and hides the building until it is bought. A
// spot's saved state is keyed by its building's name (ParkKeys), so building names are part of
// the save format. Every spot stops spending at once when the park starts closing.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

class TriggerCtrl : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "TriggerCtrl";
    // Seconds that paying a whole price takes.
    static constexpr float TOTAL_TIME = 3.0f;
    // The ring's shader property: degrees of ring drawn (360 a full ring).
    static constexpr std::string_view kArcProperty = "_Arc2";
    static constexpr const char* kFillMaterial = "Materials/Fill";

    bool isAD = false;  // bought with one rewarded ad instead of money
    engine::Handle<engine::GameObject> building;
    std::string buildingName;
    int unlockMoney = 0;
    int remainMoney = 0;
    engine::Handle<engine::TextMesh> moneyText;
    engine::Handle<engine::SpriteRenderer> fill;
    engine::Handle<engine::GameObject> player;
    engine::Handle<engine::GameObject> moneyStartPos;

    // Loads the saved remaining price and shows it; hides the building.
    virtual void Init();
    // Reveals the spot: marks it shown and runs Init.
    void ShowThis();
    // The park is closing: no more money moves.
    void StopUseMoney();

    // Creation: the building's name, the close listener, the spot's own ring material, and
    // Init on the next delayed-call pass (after every object of the scene was created).
    void Awake() override;
    void OnDestroy() override;

    // The ring's own material (none before the spot was created).
    const std::shared_ptr<engine::Material>& fillMaterial() const { return _fillMat; }

  protected:
    void ShowRemainMoney();
    void SetArc(float degrees);
    void StopCoinRoutine();

    engine::Handle<engine::BoxCollider> _collider;
    std::shared_ptr<engine::Material> _originfillMat;
    std::shared_ptr<engine::Material> _fillMat;
    engine::Tween _costTween;
    engine::Sequence sequence;
    engine::Coroutine coinRoutine_;
};
