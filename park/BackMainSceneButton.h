#pragma once
// The park's button back to the levels (its click is wired in the scene to the scene switch).
// It pulses when nothing is left to do in the park: no balls to sell, nothing affordable and no
// ripe gems waiting; the three conditions are static flags that the ball shop, the affordability
// check and the gem spots set.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class BackMainSceneButton : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BackMainSceneButton";

    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::Text> backText;

    static void CarIsNoBalls(bool value);
    static void BuildingsCannotPurchased(bool value);
    static void AllDiamondsHarvested(bool value);
    static bool carIsNoBalls() { return carIsNoBalls_; }
    static bool buildingsCannotPurchased() { return buildingsCannotPurchased_; }
    static bool allDiamondsHarvested() { return allDiamondsHarvested_; }
    static bool stopAnimation() { return stopAnimation_; }

    // Pulses (and hides the guidance arrow) when all three flags are set; else asks the pulse to
    // stop.
    static void JudgeParkInteractionConditionsCompleted();
    // true: the pulse restarts from its beginning; false only asks it to stop.
    static void PlayAnimation(bool play);
    // Pauses the pulse when it was asked to stop (wired to the pulse's loop end in the scene).
    void JudgeCanStop();

    // Back to the start state (tests).
    static void ResetForTests();

    void Awake() override;

  private:
    static inline engine::Handle<engine::TweenAnimation> buttonAnimation_;
    static inline bool stopAnimation_ = false;
    static inline bool carIsNoBalls_ = false;
    static inline bool buildingsCannotPurchased_ = true;
    static inline bool allDiamondsHarvested_ = true;
};
