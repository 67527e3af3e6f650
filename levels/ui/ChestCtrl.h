#pragma once
// The chest room, opened by the result panel once three keys are collected. Nine chests and
// three keys: each pick spends a key and opens a chest, which holds a gem amount drawn without
// repeat from the pool or, at most once per visit, the next ball trail. After three picks the
// player may watch a rewarded ad for three more keys, up to nine picks. Visits cycle 0, 1, 2:
// the first of every three gives the trail within its first three picks, the others only in
// the last three picks (after both ads).
#include <memory>
#include <string_view>
#include <vector>

#include "levels/ui/ChestButton.h"
#include "levels/ui/GemRewardCount.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

class ChestCtrl : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ChestCtrl";
    static constexpr int kKeys = 3;
    static constexpr int kMaxPicks = 9;
    static constexpr int kVisitCycle = 3;
    static constexpr int kPickClip = 28;
    static constexpr float kPopInSeconds = 0.2f;  // per chest and per key slot, one after another
    static constexpr float kKeysFadeSeconds = 0.8f;
    static constexpr float kAdButtonDelaySeconds = 1.0f;
    static constexpr float kThanksDelaySeconds = 3.0f;
    static constexpr float kThanksPopSeconds = 0.5f;

    std::vector<engine::Handle<ChestButton>> chestButton;  // the nine chests by number
    std::vector<engine::Handle<engine::Image>> keys;       // each sits in a slot (its parent)
    int _selectNum = 0;                                    // picks in this visit
    engine::Handle<engine::CanvasGroup> keysCanvasGroup;   // the key row
    engine::Handle<engine::Button> adButton;               // three more keys for an ad
    engine::Handle<engine::Button> thanksButton;           // leave
    engine::Handle<engine::Button> exitButton;             // leave after the ninth pick
    engine::Handle<engine::Image> highestRewardImage;      // this visit's top reward
    bool _haveTopReward = false;                           // the trail came by chance in this visit
    int _openChestCount = 0;                            // this visit's number in the cycle 0, 1, 2
    int _buttonIndex = 0;                               // the chest of the current pick
    engine::Handle<engine::GameObject> topRewardPanel;  // the trail pop-up
    std::vector<GemRewardCount> gemRewardCount;         // the amount pool
    std::vector<std::shared_ptr<engine::Sprite>> trailSprite;  // one per trail
    engine::Handle<engine::Image> topRewardSprite;             // the pop-up's picture

    void InitializeChests();
    void InitializeKeys();
    // A press on chest i (bound in the room's data to chest i's button).
    void SelectOneChest(int i);
    void ShowThanksButton();
    void OnAdBtnClick();
    // Three more keys: the chests not opened yet take presses again.
    void GetKeys();
    void ClosePanel();

    // Pool entries not yet drawn in this visit.
    int GemsLeft() const;

    void OnEnable() override;
    void OnDestroy() override;

  private:
    ChestRewardType ChooseReward(int pick);
    bool MayGiveTopReward(int pick, int lastChancePick);
    void SpendKey(int spentBefore);
    void OfferMoreKeys();
    void ShowAdButton();
    void SetChestsInteractable(bool on);
    void ShowNextTrail();

    // Each visit has its own number, so a reward granted for an earlier visit pays nothing.
    int visit_ = 0;
    // The keys are spent and more chests remain: an ad may bring three more.
    bool waitingForKeys_ = false;
};
