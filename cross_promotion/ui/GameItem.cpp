/*
 * Fills a cell with a game, loads its icon and runs the path from a tap on play to the reward
 * popup. The asynchronous steps are static and hold a handle plus copies of what they need, so
 * they can finish without the cell and look it up again before touching it. The archive is the
 * shared record of rewarded games: it decides both which badge is shown and whether an installed
 * game opens the popup. A tap on the icon opens the same popup as a preview.
 */
#include "cross_promotion/ui/GameItem.h"

#include <utility>

#include "cross_promotion/archive/ArchiveManager.h"
#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/core/UtilsManager.h"
#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/network/HttpManager.h"
#include "cross_promotion/ui/GetRewardPanel.h"
#include "cross_promotion/ui/UIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace CrossPromotion::UI {

namespace {

// Without an archive the answer is false, so the badge shows needPromotionIcon.
bool RewardedToday(const std::string& pkg) {
    const Archive::ArchiveManager* archive = Archive::ArchiveManager::Instance();
    return archive && archive->IsGameAlreadyPromotion(pkg);
}

GetRewardPanel* OpenRewardPopup() {
    UIManager* manager = UIManager::Instance();
    return manager ? dynamic_cast<GetRewardPanel*>(
                         manager->OpenPanel(UIPanelName::GetRewardPanel, false))
                   : nullptr;
}

}  // namespace

void GameItem::InitDisplayItem(std::optional<GameInfo> info, CrossPromotionShowType fromShowType) {
    if (!info) {
        return;
    }
    // Numbers this fill so that LoadIcon can tell a stale download. If the first fill's picture
    // arrives after a second fill, it carries 1 while _loadSeq is 2, and its texture is destroyed.
    const int seq = ++_loadSeq;
    _gameInfo = std::move(info);
    if (engine::Text* name = gameName.get()) {
        name->setText(_gameInfo->gameName);
    }
    // For BANNER the icon button is not touched, so whatever listeners it has stay.
    if (fromShowType == CrossPromotionShowType::FLOAT ||
        fromShowType == CrossPromotionShowType::SIDEBAR) {
        if (engine::Button* icon = iconMainButton.get()) {
            icon->onClick().RemoveAllListeners();
            icon->onClick().AddListener(
                engine::Delegate<void()>::Bind(this, &GameItem::OpenRewardPreview));
        }
    }
    if (engine::Button* play = gamePlayButton.get()) {
        play->onClick().RemoveAllListeners();
        const engine::Handle<GameItem> self(this);
        // The game is read at the tap, not captured here, and is then copied into Play, which
        // keeps working on that copy even if the cell is refilled.
        play->onClick().AddListener(engine::Delegate<void()>::Owned(*this, [self] {
            if (GameItem* cell = self.get(); cell && cell->_gameInfo) {
                Play(self, *cell->_gameInfo).Forget();
            }
        }));
    }
    LoadIcon(this, _gameInfo->gameIcon, seq).Forget();
}

void GameItem::OpenRewardPreview() const {
    if (!_gameInfo || !_gameInfo->recommendStatus) {
        return;
    }
    if (GetRewardPanel* popup = OpenRewardPopup()) {
        // Both the flag and the call are needed: the popup's Start and GetReward read the flag,
        // while InitUIFunction rewires the buttons at once in case Start has already run.
        popup->showRewardRecieveButton = false;
        popup->gamePkgName = _gameInfo->gamePkgName;
        popup->InitUIFunction(false);
    }
}

// Not bound to the cell: a download that ends after the cell is gone still frees its texture.
engine::Task<> GameItem::LoadIcon(engine::Handle<GameItem> cell, std::string path, int seq) {
    Network::HttpManager* transport = Network::HttpManager::Instance();
    if (!transport) {
        co_return;
    }
    Network::TextureResult result = co_await transport->DownloadImageAsync(path, true);
    GameItem* live = cell.get();
    // Worked out after the await, because the cell can be destroyed, marked for destruction or
    // refilled while the download runs.
    const bool current = live && !live->gameObject().isDestroyRequested() && live->_loadSeq == seq;
    if (!result.IsSuccess || !result.Data) {
        if (current) {
            engine::Debug::LogError("Failed to download image: " + result.ErrorMessage);
            live->RefreshPromotionStatus();
        }
        co_return;  // the placeholder stays
    }
    // Until ShowIcon takes it over, the texture belongs to this coroutine, so an exit here has to
    // destroy it.
    if (!current || !live->gameIcon) {
        result.Data->Destroy();
        co_return;
    }
    live->ShowIcon(std::move(result.Data));
    live->RefreshPromotionStatus();
}

void GameItem::ShowIcon(std::shared_ptr<engine::Texture2D> texture) {
    icon_.Show(*gameIcon, std::move(texture));
}

// Runs when an icon download ends, whether it succeeded or failed, and again after an install
// answer. A game without recommendStatus hides the badge; otherwise the archive picks the sprite.
void GameItem::RefreshPromotionStatus() {
    engine::Image* gift = giftIcon.get();
    if (!gift || !_gameInfo) {
        return;
    }
    if (!_gameInfo->recommendStatus) {
        gift->gameObject().SetActive(false);
        return;
    }
    gift->gameObject().SetActive(true);
    gift->setSprite(RewardedToday(_gameInfo->gamePkgName) ? alreadyPromotionIcon
                                                          : needPromotionIcon);
}

engine::Task<> GameItem::Play(engine::Handle<GameItem> cell, GameInfo game) {
    if (Core::CrossPromotionCore* core = Core::CrossPromotionCore::Instance()) {
        // The watch is registered before the click report is awaited, so it doesn't depend on the
        // server's reply. The callback copies the handle and the game because it can run after
        // this coroutine has ended.
        core->AddFindTargetGameInstallStatusTask(game.gamePkgName, [cell, game](bool installed) {
            OnInstallStatus(cell, game, installed);
        });
    }
    if (Network::HttpHandler* server = Network::HttpHandler::Instance()) {
        co_await server->ClickGame(game.gamePkgName);
    }
}

void GameItem::OnInstallStatus(const engine::Handle<GameItem>& cell, const GameInfo& game,
                               bool installed) {
    if (installed) {
        Archive::ArchiveManager* archive = Archive::ArchiveManager::Instance();
        // A second answer for the same game finds the record made below and opens no popup.
        if (game.recommendStatus && archive && !archive->IsGameAlreadyPromotion(game.gamePkgName)) {
            // Recorded before the reward is taken: one reward per game and day.
            archive->AddGameAlreadyPromotion(game.gamePkgName);
            if (GetRewardPanel* popup = OpenRewardPopup()) {
                popup->gamePkgName = game.gamePkgName;
            }
        }
    } else if (game.gameUrl.empty()) {
        Utils::UtilsManager::OpenOutSideMarketUrl(game.gamePkgName);
        engine::Debug::Log("[GameItem] 打开游戏商店");
    } else {
        Utils::UtilsManager::OpenOutSideWebURL(game.gameUrl);
        engine::Debug::Log("[GameItem] 打开游戏商店网站");
    }
    // The badge is refreshed last, so it already reflects a record added above.
    if (GameItem* live = cell.get()) {
        live->RefreshPromotionStatus();
    }
}

void GameItem::OnDestroy() {
    icon_.Release(gameIcon.get());
}

}  // namespace CrossPromotion::UI
