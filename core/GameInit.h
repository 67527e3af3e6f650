#pragma once
#include <string_view>

#include "platform/engine/Component.h"

// Root of the start-up scene: starts analytics, fixes the frame rate and loads the first game
// scene (build index 1) in the background, holding it until the gate opens: the loading bar has
// run, or ForceEnterGameCd seconds have passed, or LoadNext was called.
class GameInit : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "GameInit";
    static constexpr float ForceEnterGameCd = 5.0f;  // seconds of game time

    bool isNext = false;

    void LoadNext() { isNext = true; }
    void DestroyAd() { isNext = true; }

    void Awake() override;
    void Start() override;

  private:
    engine::Routine LoadSceneAsync();
};
