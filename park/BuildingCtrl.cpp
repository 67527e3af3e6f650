/*
 * Switches an attraction on or off for visitors according to its saved unlock key. OnEnable turns
 * a locked one off again; an unlocked one joins BuildingMananger's list and calls for visitors
 * after a delay. OnDisable undoes this: it leaves the list, cancels the call and broadcasts the
 * attraction's name.
 */
#include "park/BuildingCtrl.h"

#include <string>

#include "core/MyEventCenter.h"
#include "park/BuildingMananger.h"
#include "park/ParkKeys.h"
#include "park/TouristAIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"

namespace {
constexpr float kTouristDelaySeconds = 1.0f;
}

bool BuildingCtrl::IsUnlocked(std::string_view buildingName) {
    return engine::PlayerPrefs::GetInt(ParkKeys::Of(buildingName, ParkKeys::IsUnlock), 0) == 1;
}

void BuildingCtrl::OnEnable() {
    // Whoever unlocks the attraction must set the key before activating it, or it switches itself
    // straight off again.
    if (engine::PlayerPrefs::GetInt(ParkKeys::Of(name(), ParkKeys::IsUnlock), 0) == 0) {
        gameObject().SetActive(false);
        return;
    }
    BuildingMananger* manager = BuildingMananger::Instance();
    if (!manager) {
        engine::Debug::LogError(ToString() + ": the park has no BuildingMananger");
        return;
    }
    manager->AddToBuildingList(*this);
    Invoke("AddTouristAI", kTouristDelaySeconds, [this] { AddTouristAI(); });
}

void BuildingCtrl::OnDisable() {
    if (BuildingMananger* manager = BuildingMananger::Instance()) {
        if (manager->RemoveFromBuildingList(*this)) {
            engine::Debug::Log("移除" + name());
        }
    }
    // An attraction switched off within its first second must not send for visitors any more.
    CancelInvoke("AddTouristAI");
    MyEventCenter::Broadcast(MyEventType::TouristAIGoOut, name());
}

void BuildingCtrl::AddTouristAI() {
    if (TouristAIManager* visitors = TouristAIManager::Instance()) {
        visitors->GetSomeTouristAIFromPool();
    }
}

void BuildingCtrl::PlayAppearAnim() {
    Invoke("PlayAnim", 0.0f, [this] { PlayAnim(); });
}

void BuildingCtrl::PlayAnim() {
    for (const engine::Handle<engine::Animator>& each : animator) {
        if (engine::Animator* a = each.get()) {
            a->setEnabled(true);
            // Blend time 0 cuts straight to the appear state.
            a->CrossFade(appearHash, 0.0f);
        }
    }
}
