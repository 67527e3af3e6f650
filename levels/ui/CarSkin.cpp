#include "levels/ui/CarSkin.h"

#include "core/TagIDs.h"
#include "platform/engine/PlayerPrefs.h"

void CarSkin::Awake() {
    cars.clear();
    for (const auto& child : gameObject().children()) {
        cars.emplace_back(child.get());
    }
}

void CarSkin::OnEnable() {
    // Deferred to the end of the pass, after the rest of the object has set itself up.
    Invoke("ShowCar", 0.0f, [this] { ShowCar(); });
}

void CarSkin::ShowCar() {
    int using_ = engine::PlayerPrefs::GetInt(TagIDs::UsingCar, 0);
    if (using_ < 0 || using_ >= static_cast<int>(cars.size())) {
        using_ = 0;
    }
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (engine::GameObject* model = cars[i].get()) {
            model->SetActive(static_cast<int>(i) == using_);
        }
    }
}
