#pragma once
// The 3D reveal of a newly earned truck: the model of the current ten-level block is switched
// on, the reveal camera flies in and, a second of real time later (a frozen game does not hold
// it), the reveal effect plays.
#include <string_view>
#include <vector>

#include "levels/ui/CarCamera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/render/ParticleSystem.h"

class ShowCar : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ShowCar";
    static constexpr int kLevelsPerCar = 10;
    static constexpr float kFxDelayRealSeconds = 1.0f;

    // Model k is the truck earned at normal level 10 × (k + 1).
    std::vector<engine::Handle<engine::GameObject>> cars;
    engine::Handle<CarCamera> carCamera;
    engine::Handle<engine::ParticleSystem> fx;
    int carNum = 0;  // the model of the last reveal

    // Every model off.
    void HideCar();
    void Show3DCar();
};
