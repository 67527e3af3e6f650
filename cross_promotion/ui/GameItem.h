#pragma once
// One promoted game of a list panel: name, icon and a gift badge when installing it earns a
// reward. Its play button reports the click, starts watching whether the game gets installed
// and (while it is not) sends the player to the store or the game's page; once the game is
// installed the reward popup opens, at most once per game and day. The watch can outlive the
// cell: a late answer still records the reward and opens the popup, it only skips the badge.
#include <memory>
#include <optional>
#include <string_view>

#include "cross_promotion/network/GameInfo.h"
#include "cross_promotion/ui/CrossPromotionShowType.h"
#include "cross_promotion/ui/DownloadedPicture.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Texture2D;
}  // namespace engine

namespace CrossPromotion::UI {

class GameItem : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.GameItem";

    // Editor fields.
    engine::Handle<engine::Image> gameIcon;
    engine::Handle<engine::Text> gameName;
    engine::Handle<engine::Button> gamePlayButton;
    engine::Handle<engine::Image> giftIcon;
    engine::Handle<engine::Button> iconMainButton;
    std::shared_ptr<engine::Sprite> needPromotionIcon;
    std::shared_ptr<engine::Sprite> alreadyPromotionIcon;

    // Fills the cell and starts its icon download; a download that finishes after a later
    // call, or after the cell is gone, is discarded.
    void InitDisplayItem(std::optional<GameInfo> info, CrossPromotionShowType fromShowType);
    void RefreshPromotionStatus();

    const std::optional<GameInfo>& gameInfo() const { return _gameInfo; }
    const std::shared_ptr<engine::Texture2D>& runtimeTexture() const { return icon_.texture(); }
    const std::shared_ptr<engine::Sprite>& runtimeSprite() const { return icon_.sprite(); }

    void OnDestroy() override;

  private:
    static engine::Task<> LoadIcon(engine::Handle<GameItem> cell, std::string path, int seq);
    static engine::Task<> Play(engine::Handle<GameItem> cell, GameInfo game);
    static void OnInstallStatus(const engine::Handle<GameItem>& cell, const GameInfo& game,
                                bool installed);
    void OpenRewardPreview() const;
    void ShowIcon(std::shared_ptr<engine::Texture2D> texture);

    std::optional<GameInfo> _gameInfo;
    DownloadedPicture icon_;
    int _loadSeq = 0;
};

}  // namespace CrossPromotion::UI
