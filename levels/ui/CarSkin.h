#pragma once
// Puts the chosen truck model ("UsingCar") on a truck of the scene: its children are the models,
// model 0 the starting truck and model k + 1 the one earned at normal level 10 × (k + 1).
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class CarSkin : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CarSkin";

    std::vector<engine::Handle<engine::GameObject>> cars;

    // Model "UsingCar" on and every other off; model 0 for a number past the end.
    void ShowCar();

    void Awake() override;
    void OnEnable() override;
};
