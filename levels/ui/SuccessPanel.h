#pragma once
// The result panel of a won level, in two instances: the normal panel and the bonus-level panel
// (isGemPanel). It shows the gems earned and pays them once — collected through the fly-in,
// multiplied by a rewarded ad (x2 on a three-star normal level, x5 on a bonus level) or taken
// home — and its close reports the level and builds the next one. The normal panel also fills
// the truck progress bar, ten percent per normal level, and reveals a new truck every tenth
// level; both count collected keys toward the chest room.
//
// Each opening is one result. The first collect, home or granted replay takes it: the buttons
// that could take it again are locked and a second call does nothing, so a level is paid and
// advanced once. Timers and rewards belong to the opening that started them: a close falling
// due after that opening has closed does nothing, and a reward granted late still pays what
// its ad was watched for but leaves a later opening alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"
#include "core/SwitchScenes.h"
#include "levels/ui/ShowCar.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

class SuccessPanel : public PanelBase {
  public:
    static constexpr std::string_view kTypeName = "SuccessPanel";
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kCloseDelaySeconds = 1.5f;
    static constexpr float kBonusNextDelaySeconds = 3.0f;
    static constexpr float kReplayDelaySeconds = 1.5f;
    static constexpr float kDoubleAnimationDelaySeconds = 0.5f;
    static constexpr float kBarSeconds = 1.0f;
    static constexpr int kDefaultGems = 5;
    static constexpr int kKeysForChest = 3;
    static constexpr int kParkLevel = 8;
    static constexpr int kCollectClip = 13;

    bool isGemPanel = false;
    std::vector<engine::Handle<engine::Button>> allBut;  // switched by Pause and ShowBtn
    engine::Handle<engine::Button> rewardADButton;       // x5, bonus panel
    engine::Handle<engine::Button> nextLevelButton;
    engine::Handle<engine::Button> rewardADButtonDouble;  // x2, normal panel; may be absent
    engine::Handle<engine::Button> playgroundButton;      // bound to GoToPlayground in data
    engine::Handle<SwitchScenes> switchScenes;            // to the park
    engine::Handle<engine::Text> levelNum;
    engine::Handle<engine::Text> obtainedGemNum;  // its parent object is the gem badge
    engine::Handle<engine::Button> backHomeButton;
    engine::Handle<engine::Button> replayButton;
    engine::Handle<engine::GameObject> replayButtonImage;  // carries a TweenAnimation
    engine::Handle<engine::GameObject> truck;              // may be absent
    engine::Handle<engine::GameObject> gemStartPos;
    engine::Handle<engine::Image> carOutlineImage;  // has a canvas group
    engine::Handle<engine::Image> carFillImage;
    engine::Handle<engine::Text> carProgressText;
    engine::Handle<ShowCar> showcar;
    engine::Handle<engine::RawImage> carRawImage;
    engine::Handle<engine::Button> getNewCarADButton;  // has an animator
    engine::Handle<engine::Button> thanksButton;
    engine::Handle<engine::CanvasGroup> otherGroup;
    engine::Handle<engine::CanvasGroup> newCarGroup;
    engine::Handle<engine::GameObject> parkGuidePanel;
    // One picture per truck model.
    std::vector<std::shared_ptr<engine::Sprite>> carOutlineSprite;
    std::vector<std::shared_ptr<engine::Sprite>> carFillSprite;

    // Reports the level and builds the next one; only while the panel is on.
    void Close() override;
    // Collect: the gems fly to the counter and the panel closes 1.5 s later.
    void NextLevel();
    void BackHome();
    void Replay();
    void OnAdBtnClick2Multiple();
    void OnAdBtnClick5Multiple();
    void OnAdBtnClick(int multiple);
    void GetNumxReward(int multiple);
    void OnGetNewCarButtonClick();
    void GetNewCar();
    void CloseGetCarGroup();
    void InitializeNewCarGroup();
    // The truck progress bar.
    void Car();
    void GoToPlayground();
    void Pause();
    void ShowBtn();
    void ShowObtainedGemNum(int num);

    // Whether this opening's result has been taken (collected, taken home or replayed).
    bool resultTaken() const { return resultTaken_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    static int ObtainedGems();
    static void SetInteractable(const engine::Handle<engine::Button>& button, bool on);
    static void PopIn(engine::GameObject* object, float seconds = kPopSeconds);
    static void Shrink(engine::GameObject* object);
    static void SetScale(engine::GameObject* object, float scale);
    static engine::GameObject* ObjectOf(const engine::Handle<engine::Button>& button);
    engine::GameObject* GemBadge() const;

    void Wire(const engine::Handle<engine::Button>& button, void (SuccessPanel::*method)());
    // `fn` after `seconds` of game time, while this opening lasts.
    void AfterInOpening(float seconds, std::function<void()> fn);
    // `fn` after `seconds` of game time, whatever happens to the panel meanwhile.
    void After(float seconds, std::function<void()> fn);
    void CloseOpening(std::uint64_t opening);
    bool InOpening(std::uint64_t opening) const;
    void LockResultButtons();
    void PayMultiple(int multiple, int gems, std::uint64_t opening);
    void ShowBonus();
    void ShowNormal();
    void CountKey();
    void FinishBar(int progress, int savedLevel);
    void RevealNewCar();
    void SetBarProgress(int percent);
    void EnableNewCarAnimator(bool on) const;
    void RestartAnimation(engine::GameObject* object) const;
    void PauseDoubleButton();

    std::uint64_t opening_ = 0;  // counts the panel's openings
    bool resultTaken_ = false;
    int barPercent_ = 0;
};
