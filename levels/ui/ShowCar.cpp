/*
 * Picks the truck model from the stored normal level, shows it alone, starts the camera move and
 * schedules the effect.
 */
#include "levels/ui/ShowCar.h"

#include "core/TagIDs.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/tween/Tweens.h"

void ShowCar::HideCar() {
    for (const auto& car : cars) {
        if (engine::GameObject* model = car.get()) {
            model->SetActive(false);
        }
    }
}

void ShowCar::Show3DCar() {
    // Subtracting one keeps the tenth level in its own block: level 10 gives 9 / 10 = 0, level 20
    // gives 19 / 10 = 1.
    carNum = (engine::PlayerPrefs::GetInt(TagIDs::NormalLevelNum, 1) - 1) / kLevelsPerCar;
    HideCar();
    // More reveals than models start the list again from its first model.
    if (carNum < 0 || carNum >= static_cast<int>(cars.size())) {
        carNum = 0;
    }
    if (!cars.empty()) {
        if (engine::GameObject* model = cars[static_cast<std::size_t>(carNum)].get()) {
            model->SetActive(true);
        }
    }
    if (CarCamera* camera = carCamera.get()) {
        camera->MoveCamera();
    }
    // The delayed call holds a copy of the handle and not this object, and checks it again when it
    // fires.
    engine::Handle<engine::ParticleSystem> effect = fx;
    engine::Tweens::DelayedCall(
        kFxDelayRealSeconds,
        [effect] {
            if (engine::ParticleSystem* particles = effect.get()) {
                particles->Play();
            }
        },
        true)
        .SetTarget(*this);
}
