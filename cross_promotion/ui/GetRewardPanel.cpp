/*
 * Builds the reward cells from the configuration and wires the popup's buttons for receiving or
 * for preview. Start loads the configuration, makes the cells, then applies
 * showRewardRecieveButton; replacing the configuration later repeats the first two steps and
 * leaves the buttons alone. In receive mode both buttons lead to GetReward, which locks the popup,
 * pays the host, reports the gift and closes, in that order. The _rewardTaken flag is never reset,
 * so a panel object pays at most once.
 */
#include "cross_promotion/ui/GetRewardPanel.h"

#include <exception>
#include <vector>

#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/ui/RewardConfig.h"
#include "cross_promotion/ui/RewardItem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace CrossPromotion::UI {

namespace {

using Click = engine::Delegate<void()>;

void SetActive(engine::Button* button, bool active) {
    if (button) {
        button->gameObject().SetActive(active);
    }
}

}  // namespace

void GetRewardPanel::Start() {
    LoadConfig();
    MakeCells();
    InitUIFunction(showRewardRecieveButton);
}

// A configuration that is already set is kept; the default asset is loaded only when there is
// none. A failed validation is only logged, and MakeCells then skips the invalid items one by one.
void GetRewardPanel::LoadConfig() {
    if (!rewardConfig) {
        rewardConfig = engine::Resources::Load<RewardConfig>(DEFAULT_CONFIG_PATH);
        if (!rewardConfig) {
            engine::Debug::LogError("无法加载奖励配置文件：" + std::string(DEFAULT_CONFIG_PATH));
            return;
        }
    }
    std::string message;
    if (!rewardConfig->ValidateConfig(message)) {
        engine::Debug::LogError("奖励配置验证失败：" + message);
    }
}

void GetRewardPanel::MakeCells() {
    if (!rewardConfig || rewardConfig->RewardItemConfigs().empty()) {
        engine::Debug::LogWarning("奖励配置为空，无法创建奖励物品");
        return;
    }
    const engine::GameObject* source = rewardItemTemplate.get();
    engine::GameObject* root = rewardItemDisplayRoot.get();
    for (const std::optional<RewardItemConfig>& item : rewardConfig->RewardItemConfigs()) {
        if (!item || !item->IsValid()) {
            engine::Debug::LogWarning("跳过无效的奖励物品配置");
            continue;
        }
        // Checked inside the loop, so invalid items are still logged when there is no template.
        if (!source) {
            continue;
        }
        engine::GameObject* cell =
            engine::Instantiate(*source, root ? &root->transform() : nullptr);
        if (!cell) {
            continue;
        }
        // Switched on explicitly, so the template itself can be kept inactive.
        cell->SetActive(true);
        if (auto* view = cell->GetComponent<RewardItem>()) {
            view->InitDisplay(*item);
        } else {
            engine::Debug::LogError("奖励物品预制体缺少 RewardItem 组件");
        }
    }
}

void GetRewardPanel::ReloadRewardConfig() {
    LoadConfig();
    if (engine::GameObject* root = rewardItemDisplayRoot.get()) {
        // Walks from the last child down because each removal shortens the list. With three
        // children it removes 2, 1, 0; counting up would remove 0, shift the others down and skip
        // one.
        for (int i = root->childCount() - 1; i >= 0; --i) {
            engine::DestroyImmediate(*root->child(i));
        }
    }
    MakeCells();
}

void GetRewardPanel::SetRewardConfig(std::shared_ptr<RewardConfig> config) {
    rewardConfig = std::move(config);
    ReloadRewardConfig();
}

// Can be called repeatedly to change mode. Clearing both buttons first matters: going from receive
// to preview would otherwise leave the close button taking the reward as well as closing.
void GetRewardPanel::InitUIFunction(bool canShowRewardRecieveButton) {
    engine::Button* close = closeButton.get();
    engine::Button* receive = getRewardButton.get();
    if (close) {
        close->onClick().RemoveAllListeners();
    }
    if (receive) {
        receive->onClick().RemoveAllListeners();
    }
    if (canShowRewardRecieveButton) {
        SetActive(receive, true);
        const Click take = Click::Bind(this, &GetRewardPanel::OnRewardButton);
        if (receive) {
            receive->onClick().AddListener(take);
        }
        if (close) {
            close->onClick().AddListener(take);
        }
    } else {
        SetActive(receive, false);
        if (close) {
            close->onClick().AddListener(Click::Bind(this, &GetRewardPanel::CloseUIItem));
        }
    }
}

void GetRewardPanel::SetRewardRecieveButtonVisibility(bool canShow) {
    showRewardRecieveButton = canShow;
    InitUIFunction(canShow);
}

void GetRewardPanel::OnRewardButton() {
    GetReward().BindTo(*this).Forget();
}

engine::Task<> GetRewardPanel::GetReward() {
    if (_rewardTaken) {
        co_return;
    }
    engine::Debug::Log("[GetRewardPanel] 领取奖励");
    // Preview leaves before the flag is set, so closing this way neither locks the buttons nor
    // uses up the reward.
    if (!showRewardRecieveButton) {
        CloseUIItem();
        co_return;
    }
    // One install pays once: both buttons are locked before the host is paid, and stay so
    // while the gift report is awaited.
    _rewardTaken = true;
    for (engine::Button* button : {closeButton.get(), getRewardButton.get()}) {
        if (button) {
            button->setInteractable(false);
        }
    }
    Core::CrossPromotionCore* core = Core::CrossPromotionCore::Existing();
    // With no core, configuration or subscriber nothing is handed over, yet the gift is still
    // reported and the popup still closes.
    if (core && rewardConfig && core->OnGetReward.HasSubscribers()) {
        const std::vector<RewardItemConfig> items = rewardConfig->PresentItems();
        try {
            core->OnGetReward.Invoke(items);
        } catch (const std::exception& error) {
            // The host's failure must not keep the popup open with its buttons locked.
            engine::Debug::LogError(std::string("[GetRewardPanel] 发放奖励失败: ") + error.what());
        }
    }
    if (!gamePkgName.empty()) {
        if (Network::HttpHandler* server = Network::HttpHandler::Instance()) {
            // Copied because gamePkgName is public and may change during the await; the log line
            // then names the package that was really reported.
            const std::string reported = gamePkgName;
            if (co_await server->ClickGiftGet(reported)) {
                engine::Debug::Log("[GetRewardPanel] 领取奖励上报成功, 上报包名: " + reported);
            }
        }
    }
    // Reached whether the report returned true or false; a false result only skips the log line.
    CloseUIItem();
}

}  // namespace CrossPromotion::UI
