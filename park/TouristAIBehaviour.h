#pragma once
// A park visitor. Taken from its pool it appears with a small effect at the entrance, walks to
// an attraction chosen at random among the unlocked ones, disappears inside for 10 to 14 s,
// walks to the park's exit and goes back to its pool, asking for a replacement 3 to 9 s later.
// An attraction switched off turns back the visitors still walking to it. With no attraction
// unlocked a visitor goes straight back to its pool, unreplaced.
#include <string>
#include <string_view>

#include "park/AIBehaviour.h"
#include "park/TouristAIState.h"
#include "platform/math/Vector3.h"
#include "platform/render/Animator.h"

class TouristAIBehaviour : public AIBehaviour {
  public:
    static constexpr std::string_view kTypeName = "TouristAIBehaviour";
    // Only x and z matter: the marker stands on the ground.
    static constexpr engine::Vector3 kExit{43.5f, -7.0f, 63.5f};
    static constexpr float kEffectHeight = 2.0f;
    static constexpr float kFade = 0.1f;
    static constexpr float kHideDelay = 0.5f;
    static constexpr int kStaySeconds = 10;
    static constexpr int kStayExtraSeconds = 4;  // the stay is 10 + 0..4 whole seconds

    TouristAIState touristAIState = TouristAIState::MoveToTargetBuilding;
    int idleHash = engine::Animator::StringToHash("Idle");
    int walkHash = engine::Animator::StringToHash("Walk");

    // An attraction was switched off: a visitor still walking to it leaves at once.
    void GoOut(std::string targetTransName);
    void GoOutFromBuilding();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowEffect();
    void EnterBuilding();
    void ReachExit();
    void ShowFigure(bool shown);
    void CrossFade(int hash);
    void BackToPool();
};
