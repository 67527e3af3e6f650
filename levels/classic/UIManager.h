#pragma once
// The older core's win and lose panel and its start menu, both shown by their animators: the
// panel's "Win" or "Lose" comes with the level's end, with the collected points and the
// finished level on the win side. Its buttons pay the level's points into the wallet.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"

class UIManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "UIManager";
    // What the buttons pay: the points once, five times after a granted reward, or a flat sum.
    static constexpr int kNextMultiplier = 1;
    static constexpr int kRewardMultiplier = 5;
    static constexpr int kFlatReward = 100;

    engine::Handle<engine::Animator> gameOverAnim;
    engine::Handle<engine::Animator> menuAnim;
    engine::Handle<engine::Text> collectedPointsText;
    engine::Handle<engine::Text> levelCompletdText;

    // The panel that started last, while it lives.
    static UIManager* instance() { return instance_.get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowWinPanel(int collectedPoints);
    void ShowLostPanel();

    void HideMenu();
    void Next();
    void GetReward(bool success);
    void GetReward2(bool success);

  private:
    void ShowResult(bool won);

    static inline engine::Handle<UIManager> instance_;
};
