/*
 * Prepares a pay spot in two stages and gives derived spots their helpers. Awake takes the
 * building's name, listens for the park closing and makes the ring material; the delayed Init then
 * reads the price, which needs that name as its key. ShowThis runs Init again later, so Init has
 * to bear repeated calls.
 */
#include "park/TriggerCtrl.h"

#include "core/MyEventCenter.h"
#include "park/ParkAvatar.h"
#include "park/ParkKeys.h"
#include "park/PlaygroundDataManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/tween/Tweens.h"

void TriggerCtrl::Awake() {
    if (const engine::GameObject* target = building.get()) {
        buildingName = target->name();
    } else {
        engine::Debug::LogError(ToString() + ": the pay spot has no building");
    }
    MyEventCenter::AddListener(MyEventType::ClosePlayground, this, &TriggerCtrl::StopUseMoney);
    _collider = GetComponent<engine::BoxCollider>();
    _originfillMat = engine::Resources::Load<engine::Material>(kFillMaterial);
    if (_originfillMat) {
        // A copy for this spot alone: SetArc on the loaded material would redraw the ring of each
        // spot sharing it.
        _fillMat = std::make_shared<engine::Material>(*_originfillMat);
        if (engine::SpriteRenderer* ring = fill.get()) {
            ring->setSharedMaterial(_fillMat);
        }
    } else {
        engine::Debug::LogError(ToString() + ": no material at \"" + kFillMaterial + "\"");
    }
    Invoke("Init", 0.0f, [this] { Init(); });
}

void TriggerCtrl::OnDestroy() {
    if (MyEventCenter::HasEntry(MyEventType::ClosePlayground)) {
        MyEventCenter::RemoveListener(MyEventType::ClosePlayground, this,
                                      &TriggerCtrl::StopUseMoney);
    }
}

void TriggerCtrl::Init() {
    player = ParkAvatar::Find();
    if (const PlaygroundDataManager* data = PlaygroundDataManager::Instance()) {
        remainMoney = data->GetBuildingData(buildingName, unlockMoney);
    }
    ShowRemainMoney();
    if (engine::GameObject* target = building.get()) {
        // The building is hidden even if already bought; UnlockTriggerCtrl::Init switches it back
        // on after this call.
        target->SetActive(false);
    }
}

void TriggerCtrl::ShowThis() {
    // Saved before Init, because UnlockTriggerCtrl::Init reads this flag to decide whether the
    // spot is on sale.
    engine::PlayerPrefs::SetInt(ParkKeys::Of(buildingName, ParkKeys::IsShow), 1);
    Init();
}

void TriggerCtrl::StopUseMoney() {
    _costTween.Kill();
    sequence.Kill();
    engine::Tweens::Kill(&gameObject());
    StopCoinRoutine();
}

void TriggerCtrl::ShowRemainMoney() {
    if (engine::TextMesh* label = moneyText.get()) {
        label->setText(std::to_string(remainMoney));
    }
}

void TriggerCtrl::SetArc(float degrees) {
    if (_fillMat) {
        _fillMat->SetFloat(kArcProperty, degrees);
    }
}

void TriggerCtrl::StopCoinRoutine() {
    if (coinRoutine_) {
        StopCoroutine(coinRoutine_);
        // The emptied handle makes a second stop do nothing.
        coinRoutine_ = {};
    }
}
