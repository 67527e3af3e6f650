/*
 * Carries a site from its saved countdown to the finished attraction. Start brings the time up to
 * date and then takes one of three ways: it drops a site whose building is already unlocked,
 * finishes one whose time is up, or starts a tick each second. The tick saves the time left with a
 * timestamp, and at zero calls UnlockBuilding, which stops both repeating calls and destroys the
 * site. Separately, the avatar's entry starts a panel refresh that its exit stops.
 */
#include "park/ConstructionCtrl.h"

#include <string>

#include "core/MyEventCenter.h"
#include "park/BuildingCtrl.h"
#include "park/MenuButtonParkTipsCtrl.h"
#include "park/OfflineTimer.h"
#include "park/ParkAnalytics.h"
#include "park/ParkAvatar.h"
#include "park/ParkKeys.h"
#include "park/PopPanelManager.h"
#include "park/TriggerCtrl.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr const char* kTick = "Tick";
constexpr const char* kRefresh = "UpdateProressBar";
}  // namespace

std::string ConstructionCtrl::BuildingName() const {
    const engine::GameObject* target = building.get();
    return target ? target->name() : std::string();
}

void ConstructionCtrl::Awake() {
    _originfillMat = engine::Resources::Load<engine::Material>(TriggerCtrl::kFillMaterial);
    if (_originfillMat) {
        // The ring gets its own copy, because ShowFill writes the arc into the material and a
        // shared one would turn the ring of each site that uses it.
        _fillMat = std::make_shared<engine::Material>(*_originfillMat);
        if (engine::SpriteRenderer* ring = fill.get()) {
            ring->setSharedMaterial(_fillMat);
        }
    }
}

void ConstructionCtrl::Start() {
    MenuButtonParkTipsCtrl::EnterParkCleanData();
    const int saved = engine::PlayerPrefs::GetInt(ParkKeys::Of(name(), ParkKeys::RemainingTime),
                                                  totalTimeSeconds);
    remainingTimeSeconds =
        OfflineTimer::CatchUp(name(), saved, totalTimeSeconds, secondsDifference);
    ShowFill();
    if (upperLevelBuilding) {
        engine::Destroy(upperLevelBuilding.get());
    }
    engine::GameObject* target = building.get();
    if (!target) {
        engine::Debug::LogError(ToString() + ": the construction site has no building");
        return;
    }
    // This check has to come before the time check: a built site may have no time left, and would
    // otherwise go through UnlockBuilding again and send its analytics event twice.
    if (BuildingCtrl::IsUnlocked(target->name())) {
        target->SetActive(true);
        gameObject().SetActive(false);
        engine::Destroy(gameObject());
        return;
    }
    target->SetActive(false);
    if (remainingTimeSeconds <= 0) {
        CancelInvoke(kTick);
        UnlockBuilding();
        return;
    }
    InvokeRepeating(kTick, 0.0f, 1.0f, [this] { Tick(); });
    ShowFill();
}

void ConstructionCtrl::Tick() {
    remainingTimeSeconds -= 1;
    engine::PlayerPrefs::SetInt(ParkKeys::Of(name(), ParkKeys::RemainingTime),
                                remainingTimeSeconds);
    OfflineTimer::WriteTimestamp(name());
    ShowFill();
    if (remainingTimeSeconds <= 0) {
        UnlockBuilding();
    }
}

void ConstructionCtrl::ShowFill() {
    if (_fillMat && totalTimeSeconds > 0) {
        // The cast keeps the division from being done in integers: 30 of 120 seconds left gives
        // 0.25 and an arc of 90, where int division would give 0. A total of 0 is skipped above,
        // so nothing divides by zero.
        _fillMat->SetFloat(TriggerCtrl::kArcProperty,
                           static_cast<float>(remainingTimeSeconds) / totalTimeSeconds * 360.0f);
    }
}

void ConstructionCtrl::UnlockBuilding() {
    if (finished_) {
        return;  // the ad's reward and the last tick may both finish the site in one frame
    }
    finished_ = true;
    const std::string buildingName = BuildingName();
    ParkAnalytics::SendDesign("Build_park_" + buildingName);
    engine::PlayerPrefs::SetInt(ParkKeys::Of(buildingName, ParkKeys::IsUnlock), 1);
    if (engine::GameObject* target = building.get()) {
        target->SetActive(true);
        if (BuildingCtrl* attraction = target->GetComponent<BuildingCtrl>()) {
            attraction->PlayAppearAnim();
        } else {
            engine::Debug::LogError(ToString() + ": the building has no BuildingCtrl");
        }
    }
    RefreshPanel();
    StopUpdateProressBar();
    CancelInvoke(kTick);
    if (engine::GameObject* fx = upgradeFx.get()) {
        fx->SetActive(true);
        // Detached from its parent so that an effect placed under the site is not switched off and
        // destroyed with it.
        fx->transform().SetParent(nullptr);
    }
    gameObject().SetActive(false);
    MyEventCenter::Broadcast(MyEventType::ResetPlayerSpeed);
    engine::Destroy(gameObject());
}

void ConstructionCtrl::RefreshPanel() {
    if (PopPanelManager* panels = PopPanelManager::Instance()) {
        panels->ShowFastBuildPanel(remainingTimeSeconds, totalTimeSeconds, *this);
    }
}

void ConstructionCtrl::StopUpdateProressBar() {
    CancelInvoke(kRefresh);
}

void ConstructionCtrl::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(ParkAvatar::kTag)) {
        return;
    }
    // A second entry without an exit replaces the running refresh rather than adding another.
    CancelInvoke(kRefresh);
    InvokeRepeating(kRefresh, 0.0f, 1.0f, [this] { RefreshPanel(); });
}

void ConstructionCtrl::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(ParkAvatar::kTag)) {
        return;
    }
    if (PopPanelManager* panels = PopPanelManager::Instance()) {
        panels->HideAllPanel();
    }
    StopUpdateProressBar();
}

void ConstructionCtrl::OnDisable() {
    // Unlocking switches the site off while the avatar may still stand in it, so the refresh is
    // stopped here as well as on exit.
    StopUpdateProressBar();
    engine::Tweens::Kill(&gameObject());
}

void ConstructionCtrl::OnDestroy() {
    MenuButtonParkTipsCtrl::ForbackUpdateData(remainingTimeSeconds);
}
