#include "levels/terrain/Cutter.h"

#include <cmath>

#include "core/AudioManager.h"
#include "cross_promotion/ui/UIManager.h"
#include "levels/terrain/LevelManager.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Vector3.h"

using engine::Vector3;

void Cutter::Awake() {
    mainCamera = engine::Camera::main();
    _audioSource = GetComponent<engine::AudioSource>();
}

void Cutter::Start() {
    SetInput();
}

void Cutter::SetInput() {
    engine::EventTrigger* trigger = inputButton.get();
    if (!trigger) {
        return;  // no input area: only OpenIsMoving starts cutting
    }
    using Listener = engine::UIEvent<engine::PointerEventData&>::Listener;
    trigger->Add(engine::EventTriggerType::PointerDown)
        .AddListener(Listener::Bind(this, &Cutter::OnPointerDownDelegate));
    trigger->Add(engine::EventTriggerType::PointerUp)
        .AddListener(Listener::Bind(this, &Cutter::OnPointerUpDelegate));
}

void Cutter::OnPointerDownDelegate(engine::PointerEventData&) {
    isMoving = true;
}

void Cutter::OnPointerUpDelegate(engine::PointerEventData&) {
    isMoving = false;
    StopDiggingSound();
}

void Cutter::OpenIsMoving() {
    isMoving = true;
    if (auto* widgets = CrossPromotion::UI::UIManager::Instance()) {
        widgets->SetCPTypeVisibility(CrossPromotionShowType::FLOAT, true);
        widgets->SetCPTypeVisibility(CrossPromotionShowType::SIDEBAR, false);
    }
}

void Cutter::Update() {
    // The finger may lift outside the input area, where the area sees no release.
    if (engine::Input::GetMouseButtonUp(0)) {
        isMoving = false;
    }
    if (!canMove || !isMoving) {
        return;
    }
    FollowFinger();
    CutActiveRegions();
    UpdateDiggingSound();
}

void Cutter::FollowFinger() {
    if (!mainCamera) {
        mainCamera = engine::Camera::main();
    }
    const engine::Camera* camera = mainCamera.get();
    if (!camera) {
        return;
    }
    const Vector3 finger = engine::Input::mousePosition();
    transform().setPosition(FingerOnTerrain(*camera, {finger.x, finger.y}));
}

Vector3 Cutter::FingerOnTerrain(const engine::Camera& camera, engine::Vector2 screen) {
    const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y, 0.0f});
    if (std::fabs(ray.direction.z) > 1e-6f) {
        const float along = -ray.origin.z / ray.direction.z;
        if (along > 0.0f) {
            Vector3 point = ray.GetPoint(along);
            point.z = 0.0f;
            return point;
        }
    }
    return camera.ScreenToWorldPoint({screen.x, screen.y, kFingerDepth});
}

// Every region near the finger is cut and rebuilt on every frame of the touch, also while the
// finger rests.
void Cutter::CutActiveRegions() const {
    if (LevelManager* manager = LevelManager::Instance()) {
        // The band follows the finger's new position, not the last frame's.
        manager->RefreshActiveRegions();
        manager->CutActiveRegions(transform().position(), radius);
    }
}

void Cutter::UpdateDiggingSound() {
    timer += 1;
    if (timer <= kSoundCheckAfter) {
        return;
    }
    timer = 0;
    const float x = transform().position().x;
    if (std::fabs(x - oldPosX) > kSoundMoveThreshold) {
        StartDiggingSound();
    } else {
        StopDiggingSound();
    }
    oldPosX = x;
}

// Started once per stretch of movement; with the sound switched off it is marked as started
// but stays silent until the finger rests or lifts.
void Cutter::StartDiggingSound() {
    if (isPlayingSound) {
        return;
    }
    isPlayingSound = true;
    if (AudioManager::_soundOn) {
        if (engine::AudioSource* source = _audioSource.get()) {
            source->Play();
        }
    }
}

void Cutter::StopDiggingSound() {
    if (engine::AudioSource* source = _audioSource.get()) {
        source->Pause();
    }
    isPlayingSound = false;
}
