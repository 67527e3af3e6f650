/*
 * Times a reward, signals that it is due and pays it on claim. Update counts while _canTimer is
 * set and, once full, stops itself and raises canReceiveAward. The icon ad's click then calls
 * OpenRewardPanel, and the panel's button calls Claim. Payment and restart both happen in
 * ResetTimer, which pays only while canReceiveAward is set.
 */
#include "ads/IconController.h"

#include <algorithm>
#include <exception>

#include "ads/IconRewardPayment.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

int IconController::CurrentShouldReceiveMoney() const {
    // Index 0 gives 100 and index 3 gives 100 + 300 = 400; index 9 would give 1000, which the
    // clamp cuts to 800.
    return std::clamp(BasicMoney + BasicMoney * _currentReceiveIndex, BasicMoney, MaxMoneyPer);
}

void IconController::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void IconController::Start() {
    // The panel is hidden until a reward is claimed, so its button is looked for on inactive
    // objects too.
    if (awardPanelGObj) {
        if (auto* button = awardPanelGObj->GetComponentInChildren<engine::Button>(true)) {
            button->onClick().AddListener(
                engine::Delegate<void()>::Bind(this, &IconController::Claim));
        }
    }
    Show(showImage, false);
    Show(fakeCloseButton, false);
    ResetTimer();
    if (showImage) {
        engine::Transform& spinning = showImage->transform();
        // A turn of 360 degrees ends where it began, so the tween needs FastBeyond360 to go all
        // the way round.
        spin_ = engine::Tweens::ToRotation(
                    [&spinning] { return spinning.localRotation(); },
                    [&spinning](engine::Quaternion q) { spinning.setLocalRotation(q); },
                    engine::Vector3(0.0f, 0.0f, 360.0f), kSpinSeconds,
                    engine::RotateMode::FastBeyond360)
                    .SetLoops(-1, engine::LoopType::Restart)
                    .SetTarget(*showImage);
    }
}

void IconController::Update() {
    if (!_canTimer) {
        return;
    }
    _currentTimer += engine::Time::deltaTime();
    const float progress = std::clamp(_currentTimer / TimerDuration, 0.0f, 1.0f);
    if (cashGetTimerDisplay) {
        cashGetTimerDisplay->setValue(progress);
    }
    if (progress >= 1.0f) {
        // Stops the count, so this block runs once per round until ResetTimer starts the next.
        _canTimer = false;
        canReceiveAward = true;
        Show(fakeCloseButton, true);
        Show(showImage, true);
    }
}

void IconController::OnDestroy() {
    // The tween loops without end and its lambdas refer to showImage's transform, so it must not
    // outlive this object.
    spin_.Kill();
}

void IconController::Show(const engine::Handle<engine::GameObject>& object, bool on) const {
    if (object) {
        object->SetActive(on);
    }
}

void IconController::OpenRewardPanel() {
    if (!awardPanelGObj) {
        return;
    }
    if (engine::GameObject* label = awardPanelGObj->FindChild(kRewardNumPath)) {
        if (auto* text = label->GetComponent<engine::Text>()) {
            text->setText(std::to_string(CurrentShouldReceiveMoney()));
        }
    }
    awardPanelGObj->SetActive(true);
}

void IconController::Claim() {
    // If the payment throws, the panel is still closed before the exception travels on, so the
    // player is not left facing it.
    try {
        ResetTimer();
    } catch (const std::exception& error) {
        engine::Debug::LogError(error.what());
        Show(awardPanelGObj, false);
        throw;
    }
    Show(awardPanelGObj, false);
}

void IconController::ResetTimer() {
    if (canReceiveAward) {
        // Pays before the index rises, because the amount depends on it. The first claim pays 100,
        // and the label below then announces " +200".
        IconRewardPayment::Pay(CurrentShouldReceiveMoney());
        ++_currentReceiveIndex;
        canReceiveAward = false;
        if (engine::GameObject* label = gameObject().FindChild(kChanceValuePath)) {
            if (auto* text = label->GetComponent<engine::Text>()) {
                text->setText(" +" + std::to_string(CurrentShouldReceiveMoney()));
            }
        }
    }
    _currentTimer = 0.0f;
    if (cashGetTimerDisplay) {
        cashGetTimerDisplay->setValue(0.0f);
    }
    canReceiveAward = false;
    Show(fakeCloseButton, false);
    Show(showImage, false);
    _canTimer = true;
}

void IconController::StopAndRefreshTimer() {
    _canTimer = false;
    // A reward that is already due is paid on the way.
    ResetTimer();
}
