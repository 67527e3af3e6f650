#pragma once
// The reward popup of a promoted game: one cell per valid item of the reward configuration.
// In receive mode (the default, opened when the game got installed) both the receive and the
// close button take the reward: the first tap locks both, hands the whole item list to the
// host through CrossPromotionCore::OnGetReward, reports the gift to the server and closes the
// popup, so one install pays once. In preview mode (opened from a game's icon) only the close
// button works and nothing is paid.
#include <memory>
#include <string>
#include <string_view>

#include "cross_promotion/ui/UIItem.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace engine {
class Button;
}

namespace CrossPromotion::UI {

class RewardConfig;

class GetRewardPanel : public UIItem {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.GetRewardPanel";
    static constexpr std::string_view DEFAULT_CONFIG_PATH = "Config/RewardConfig";

    // Editor fields.
    engine::Handle<engine::GameObject> rewardItemDisplayRoot;
    engine::Handle<engine::GameObject> rewardItemTemplate;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> getRewardButton;
    std::shared_ptr<RewardConfig> rewardConfig;
    // Set by the opener before the popup starts.
    std::string gamePkgName;
    bool showRewardRecieveButton = true;

    void InitUIFunction(bool canShowRewardRecieveButton);
    void SetRewardRecieveButtonVisibility(bool canShow);
    engine::Task<> GetReward();
    void SetRewardConfig(std::shared_ptr<RewardConfig> config);

    bool rewardTaken() const { return _rewardTaken; }

    void Start() override;

  private:
    void LoadConfig();
    void MakeCells();
    void ReloadRewardConfig();
    void OnRewardButton();

    bool _rewardTaken = false;
};

}  // namespace CrossPromotion::UI
