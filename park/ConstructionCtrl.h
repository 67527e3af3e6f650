#pragma once
// A construction site: a trigger volume that turns into its attraction when its timer runs out.
// The timer counts one second per second of game time while the park is open and on through
// the wall clock while it is closed (OfflineTimer). Standing on the site opens the fast-build
// panel with the time left and a rewarded-ad shortcut. The time keys use the site's own object
// name, the unlock key its building's name.
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

class ConstructionCtrl : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ConstructionCtrl";
    static constexpr const char* LastSystemTimeKey = "LastSystemTime";

    engine::Handle<engine::GameObject> building;            // carries a BuildingCtrl
    engine::Handle<engine::GameObject> upperLevelBuilding;  // destroyed when the site starts
    int totalTimeSeconds = 0;
    int remainingTimeSeconds = 0;
    engine::Handle<engine::SpriteRenderer> fill;
    engine::Handle<engine::GameObject> upgradeFx;
    double secondsDifference = 0.0;

    // Finishes the site at once: the attraction appears and the site goes.
    void UnlockBuilding();
    // Stops refreshing the fast-build panel.
    void StopUpdateProressBar();

    const std::shared_ptr<engine::Material>& fillMaterial() const { return _fillMat; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    void Tick();
    void ShowFill();
    void RefreshPanel();
    std::string BuildingName() const;

    std::shared_ptr<engine::Material> _originfillMat;
    std::shared_ptr<engine::Material> _fillMat;
    bool finished_ = false;
};
