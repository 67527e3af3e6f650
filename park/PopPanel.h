#pragma once
// One of the park's pop-up panels (PanelType): the fast-build panel of a construction site, the
// fast-collect panel of a ripening gem spot and the collect panel of a ripe one. Each shows with
// a short pop and hides with a short fade, and remembers the site or spot that opened it last
// (weakly: a reward that arrives after that site or spot is gone does nothing to it).
//
// One harvest pays once: the first tap on either collect button (free or doubled) makes both
// collect buttons non-interactable until the panel is shown again.
#include <string>
#include <string_view>

#include "park/PanelType.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CoinTweenPanel;
class ConstructionCtrl;
class DiamondProgress;

class PopPanel : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "PopPanel";
    static constexpr float kShowSeconds = 0.15f;
    static constexpr float kHideSeconds = 0.1f;
    static constexpr float kCollectButtonDelay = 1.0f;
    static constexpr float kHideAfterCollectSeconds = 0.5f;

    PanelType panelType = PanelType::FastCollectGem;
    int gemNum = 0;
    engine::Handle<engine::Image> mask;
    engine::Handle<engine::GameObject> bg;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Image> timerFill;
    engine::Handle<engine::Text> timerText;
    engine::Handle<engine::Text> gemNumText;
    engine::Handle<engine::Button> adButton_FastCollectGem;
    engine::Handle<engine::Button> button_CollectGem;
    engine::Handle<engine::Button> adButton_DoubleGem;
    engine::Handle<engine::Button> adButton_FastBuild;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<CoinTweenPanel> coinTweenPanel;
    engine::Handle<engine::GameObject> diamondUI;
    engine::Handle<engine::GameObject> diamondStartPos;
    engine::Handle<DiamondProgress> diamondProgress;
    engine::Handle<ConstructionCtrl> constructionCtrl;

    // Shows the panel (the manager's way in): a panel still fading out from a hide is shown
    // afresh instead of vanishing when its fade ends.
    void Show();
    void SetGemNum(int num);
    // The time left as text and gauge; at 0 or less the panel hides (and a fast-collect panel
    // hands over to the collect panel).
    void SetProgress(int remainingSeconds, int totalSeconds);
    void Hide();
    // "01h 02m 05s": whole hours (two digits at least), minutes and seconds.
    static std::string ConvertSecondsToHMS(int remainingSeconds);
    // true: the free collect button grows in a moment after the panel shows; false: it is
    // hidden again and its pending growth cancelled.
    void DoButtonAnimation(bool play);

    void OnAdButtonClick_FastCollectGem();
    void OnButtonClick_GetGem();
    void OnAdButtonClick_GetDoubleGem();
    void OnAdButtonClick_FastBuild();
    void ResetDiamondProgress();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void GrowCollectButton();
    // False when a collect button was already used since the panel was shown.
    bool TakeHarvest();
    void PayHarvest(int gems, int flyInType);

    bool harvestTaken_ = false;
    engine::Tween hiding_;
};
