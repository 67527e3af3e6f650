#pragma once
// An attraction of the park. It exists in the scene from the start but stays switched off until
// its "IsUnlock" key is set (by its pay spot or construction site); while on, it is listed with
// BuildingMananger as a visitors' destination and sends its visitors one second after it is
// enabled. Switching it off sends away the visitors still walking to it.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/render/Animator.h"

class BuildingCtrl : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BuildingCtrl";

    // Where visitors go in: a direct child of the attraction, so that its parent's name is the
    // attraction's name.
    engine::Handle<engine::GameObject> touristAITargetPos;
    std::vector<engine::Handle<engine::Animator>> animator;
    int appearHash = engine::Animator::StringToHash("Appear");

    // Whether the attraction named `buildingName` is unlocked ("IsUnlock" 1).
    static bool IsUnlocked(std::string_view buildingName);

    // Asks the visitor manager for this attraction's visitors.
    void AddTouristAI();
    // The appear animation, on the next delayed-call pass.
    void PlayAppearAnim();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void PlayAnim();
};
