#pragma once
// The level scene's hooks into the cross-promotion module, which never calls the game itself:
// they lend the module a gem grant through AdBridge, turn the module's install rewards into
// gems (20 for each special item, whatever amount the item shows), show the module's floating
// entry icon, and offer the gem counter's AddCoin as the subscribable `addCoin`, so that the
// module's side never needs the counter object.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace CrossPromotion::UI {
struct RewardItemConfig;
}

class GlobalUIManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "GlobalUIManager";
    static constexpr int kGemsPerSpecialItem = 20;

    // The scene's hooks, or none.
    static GlobalUIManager* instance();

    // The scene's gem counter joins it when created and leaves it when destroyed.
    engine::Event<int> addCoin;

    // The module's gem grant: through the counter when the scene has one, else straight into
    // the stored balance (written out at once). Nothing for 0 or less.
    static void HandleAddDiamonds(int amount);
    // The module's install reward.
    void HandleGetReward(const std::vector<CrossPromotion::UI::RewardItemConfig>& items);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
