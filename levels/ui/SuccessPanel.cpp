/*
 * Drives the result panel from its opening until the game moves to the next level, a replay or the
 * home screen. OnEnable starts a numbered opening, plays the bonus or normal entrance and counts
 * the key. Collecting, going home or a bonus reward then stores payout and level advance together,
 * and Close moves the game on. Timers, tweens and ad callbacks may outlive an opening, so they
 * carry its number and compare it with opening_. resultTaken_ marks an opening as settled, so that
 * its level is not advanced twice.
 */
#include "levels/ui/SuccessPanel.h"

#include <string>
#include <utility>

#include "ads/BaseAdsManager.h"
#include "ads/analytics/RavoGameAnalyticsManager.h"
#include "core/CountdownTimer.h"
#include "core/SFXManager.h"
#include "core/SaturatingInt.h"
#include "core/TagIDs.h"
#include "core/VibratorManager.h"
#include "levels/LevelAnalytics.h"
#include "levels/LevelBehaviour.h"
#include "levels/MyLevelManager.h"
#include "levels/terrain/LevelManager.h"
#include "levels/ui/CoinTweenPanel.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"

using RavoTivra::Analytics::RavoGameAnalyticsManager;

namespace {

// CloseGetCarGroup brings the picture back to this same scale, so an opening and a closed reveal
// start from one size.
constexpr float kRawImageRestScale = 1.15f;
constexpr float kRawImageRevealScale = 1.6f;
constexpr float kRawImageSeconds = 2.0f;
constexpr float kOutlineRestScale = 0.85f;
constexpr float kOutlineRevealScale = 1.8f;
constexpr float kRevealFadeSeconds = 0.5f;
constexpr float kNewCarButtonDelay = 2.0f;
constexpr float kNewCarButtonSeconds = 0.2f;
// The decline button comes in three seconds after the take button, which starts at
// kNewCarButtonDelay.
constexpr float kThanksDelay = 5.0f;
constexpr float kThanksSeconds = 0.3f;
constexpr float kParkGuideDelay = 0.5f;
constexpr int kBarSteps = 10;  // normal levels per truck

void SendAdComplete() {
    engine::SocialSdk::Instance().LogAppEvent("Ad_complete");
}

int NormalLevelNum() {
    return engine::PlayerPrefs::GetInt(TagIDs::NormalLevelNum, 1);
}

void ClearTerrain() {
    if (LevelManager* terrain = LevelManager::Instance()) {
        terrain->Clear();
    }
}

// The gems paid straight into the wallet: through the counter when the scene has one.
void AddCoinWithoutFlyIn(int gems) {
    MyUIManager* ui = MyUIManager::Instance();
    if (CoinTweenPanel* counter = ui ? ui->coinTweenPanel.get() : nullptr) {
        counter->AddCoin(gems);
        return;
    }
    CoinTweenPanel::CreditStored(gems);
}

int StoredGems() {
    return engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
}

// The result's payout and the advance past the level, stored as one step.
void TakeResult(const std::function<void()>& payout) {
    if (MyLevelManager* levels = MyLevelManager::Instance()) {
        levels->TakeResult(payout);
    } else {
        // Without a level manager the payout is still stored, but nothing here advances the level.
        engine::PlayerPrefs::Transaction(payout);
    }
}

// The level whose result is on the panel: the level on screen, even once the next number
// is stored.
int CompletedLevel() {
    const MyLevelManager* levels = MyLevelManager::Instance();
    // The fallback reads the stored number, which may already be the next level once a result has
    // been taken.
    return levels ? levels->LevelNum() : LevelAnalytics::SavedLevelNum();
}

}  // namespace

// ---- small helpers ----

int SuccessPanel::ObtainedGems() {
    return engine::PlayerPrefs::GetInt(TagIDs::ObtainGemNumInThisLevel, kDefaultGems);
}

// Passes a missing button on as null. SetScale, PopIn, Shrink and RestartAnimation accept null, so
// callers can chain them without checks.
engine::GameObject* SuccessPanel::ObjectOf(const engine::Handle<engine::Button>& button) {
    engine::Button* widget = button.get();
    return widget ? &widget->gameObject() : nullptr;
}

void SuccessPanel::SetInteractable(const engine::Handle<engine::Button>& button, bool on) {
    if (engine::Button* widget = button.get()) {
        widget->setInteractable(on);
    }
}

void SuccessPanel::SetScale(engine::GameObject* object, float scale) {
    if (object) {
        object->transform().setLocalScale(engine::Vector3::one() * scale);
    }
}

// Grows from whatever scale the object has now to full size, so callers that want a visible pop
// set the scale to zero first.
void SuccessPanel::PopIn(engine::GameObject* object, float seconds) {
    if (object) {
        engine::TweenLocalScale(object->transform(), engine::Vector3::one(), seconds);
    }
}

void SuccessPanel::Shrink(engine::GameObject* object) {
    if (object) {
        engine::TweenLocalScale(object->transform(), engine::Vector3::zero(), kPopSeconds);
    }
}

// The badge is the parent of the gem text, so scaling it takes the number and its surroundings
// along together.
engine::GameObject* SuccessPanel::GemBadge() const {
    const engine::Text* text = obtainedGemNum.get();
    return text ? text->gameObject().parent() : nullptr;
}

void SuccessPanel::RestartAnimation(engine::GameObject* object) const {
    if (engine::TweenAnimation* animation =
            object ? object->GetComponent<engine::TweenAnimation>() : nullptr) {
        animation->Restart();
    }
}

void SuccessPanel::PauseDoubleButton() {
    engine::GameObject* button = ObjectOf(rewardADButtonDouble);
    if (engine::TweenAnimation* animation =
            button ? button->GetComponent<engine::TweenAnimation>() : nullptr) {
        animation->Pause();
    }
}

void SuccessPanel::EnableNewCarAnimator(bool on) const {
    engine::GameObject* button = ObjectOf(getNewCarADButton);
    if (engine::Animator* animator = button ? button->GetComponent<engine::Animator>() : nullptr) {
        animator->setEnabled(on);
    }
}

// Binds a click to a member of this panel; a button left unassigned in the scene is skipped.
void SuccessPanel::Wire(const engine::Handle<engine::Button>& button,
                        void (SuccessPanel::*method)()) {
    engine::Button* widget = button.get();
    if (!widget) {
        return;
    }
    widget->onClick().AddListener(engine::Delegate<void()>::Bind(this, method));
}

// ---- timers ----

void SuccessPanel::After(float seconds, std::function<void()> fn) {
    CountdownTimer* timers = CountdownTimer::Instance();
    // fn is handed over without a move because the fallback below still needs it when the timer is
    // refused or there is no timer service.
    if (timers && timers->StartTimer(seconds, CountdownTimer::Action::Owned(*this, fn))) {
        return;
    }
    // A full timer service must not leave a won level without its close.
    Invoke("SuccessPanelTimer", seconds, std::move(fn));
}

// True only while the same showing is still up. If a timer was set in opening 3 and the panel has
// since been reopened as 4, the numbers differ and the timer's work is dropped, although the panel
// is active again.
bool SuccessPanel::InOpening(std::uint64_t opening) const {
    return opening == opening_ && gameObject().activeSelf();
}

void SuccessPanel::AfterInOpening(float seconds, std::function<void()> fn) {
    // The number is taken when the work is scheduled. Read inside the callback it would match
    // every time and the check would be worthless.
    const std::uint64_t opening = opening_;
    After(seconds, [this, opening, fn = std::move(fn)] {
        if (InOpening(opening)) {
            fn();
        }
    });
}

// Several close timers can be pending for one opening. The first closes the panel, and the later
// ones find it inactive or renumbered and do nothing.
void SuccessPanel::CloseOpening(std::uint64_t opening) {
    if (InOpening(opening)) {
        Close();
    }
}

// ---- lifecycle ----

void SuccessPanel::Awake() {
    Wire(nextLevelButton, &SuccessPanel::NextLevel);
    Wire(backHomeButton, &SuccessPanel::BackHome);
    // The bonus panel uses only these three buttons; the replay, truck and x2 buttons belong to
    // the normal panel.
    if (isGemPanel) {
        Wire(rewardADButton, &SuccessPanel::OnAdBtnClick5Multiple);
        return;
    }
    Wire(replayButton, &SuccessPanel::Replay);
    Wire(getNewCarADButton, &SuccessPanel::OnGetNewCarButtonClick);
    Wire(thanksButton, &SuccessPanel::CloseGetCarGroup);
    Wire(rewardADButtonDouble, &SuccessPanel::OnAdBtnClick2Multiple);
}

void SuccessPanel::OnEnable() {
    // Has to come before anything is scheduled: work left from the previous showing goes stale
    // here, and the timers and tweens started below carry the new number.
    ++opening_;
    resultTaken_ = false;
    if (engine::GameObject* shown = truck.get()) {
        shown->SetActive(true);
    }
    if (engine::Text* text = obtainedGemNum.get()) {
        text->setText("+ " + std::to_string(ObtainedGems()));
    }
    engine::GameObject* badge = GemBadge();
    SetScale(badge, 0.0f);
    PopIn(badge);
    // Stays at zero for now. ShowBonus brings it back after a delay, and on the normal panel
    // FinishBar does so once the progress bar is full.
    SetScale(ObjectOf(nextLevelButton), 0.0f);
    if (!isGemPanel) {
        SetScale(ObjectOf(playgroundButton), 0.0f);
    }
    if (isGemPanel) {
        ShowBonus();
    } else {
        ShowNormal();
    }
    CountKey();
    // A collect on an earlier opening left both of these locked.
    SetInteractable(nextLevelButton, true);
    SetInteractable(backHomeButton, true);
}

void SuccessPanel::ShowBonus() {
    SetInteractable(rewardADButton, true);
    PopIn(ObjectOf(rewardADButton));
    // The delay gives the ad button a head start over the plain collect. The flag is tested when
    // the timer fires, because the result may have been taken during the wait.
    AfterInOpening(kBonusNextDelaySeconds, [this] {
        if (!resultTaken_) {
            PopIn(ObjectOf(nextLevelButton));
        }
    });
    if (engine::Text* text = levelNum.get()) {
        text->setText("Bonus Level");
    }
}

// Puts the normal panel back to its starting look, then starts the progress bar and the delayed
// buttons. The resets matter because the same objects are used again at each opening and a reveal
// leaves them faded, scaled or moved.
void SuccessPanel::ShowNormal() {
    if (engine::GameObject* replay = ObjectOf(replayButton)) {
        replay->SetActive(true);
        SetScale(replay, 0.0f);
    }
    ShowCar* reveal = showcar.get();
    if (CarCamera* camera = reveal ? reveal->carCamera.get() : nullptr) {
        camera->ResetCamera();
    }
    if (engine::RawImage* picture = carRawImage.get()) {
        SetScale(&picture->gameObject(), kRawImageRestScale);
    }
    if (engine::CanvasGroup* group = otherGroup.get()) {
        group->setAlpha(1.0f);
        group->setInteractable(true);
    }
    // Runs before Car, since the bar started there may end in a reveal that shows this group
    // again.
    InitializeNewCarGroup();
    Car();
    if (engine::Text* text = levelNum.get()) {
        text->setText("Level " + std::to_string(NormalLevelNum()));
    }
    AfterInOpening(kReplayDelaySeconds, [this] {
        PopIn(ObjectOf(replayButton));
        RestartAnimation(replayButtonImage.get());
    });
    engine::GameObject* doubleButton = ObjectOf(rewardADButtonDouble);
    // The x2 offer is made only for a three-star result. With fewer stars the button keeps the
    // zero scale that OnDisable gave it.
    if (doubleButton && engine::PlayerPrefs::GetInt(TagIDs::StarsNum, 0) == 3) {
        SetInteractable(rewardADButtonDouble, true);
        SetScale(doubleButton, 0.0f);
        PopIn(doubleButton);
        AfterInOpening(kDoubleAnimationDelaySeconds, [this] {
            if (!resultTaken_) {
                RestartAnimation(ObjectOf(rewardADButtonDouble));
            }
        });
    }
}

void SuccessPanel::CountKey() {
    const LevelBehaviour* level = engine::FindObjectOfType<LevelBehaviour>();
    if (!level || !level->gotKeyInThisLevel) {
        return;
    }
    // The key counts as the panel opens, but the level is only paid and advanced at the
    // collect: a game closed in between plays the level again and opens its panel again, as
    // does a replay for an ad. The level a key was counted for is stored with the count, so
    // that panel finds the key counted already.
    const int levelNum = CompletedLevel();
    int keys = engine::PlayerPrefs::GetInt(TagIDs::GotKeyNum, 0);
    // Say level 7 opens its panel with 2 keys stored: the count becomes 3 and 7 is noted. If the
    // panel opens again for level 7, the numbers match and the count stays at 3.
    if (engine::PlayerPrefs::GetInt(TagIDs::KeyCountedForLevel, 0) != levelNum) {
        keys = SaturatingInt::Add(keys, 1);
        // Both values go in together. A count stored without its level would let the same key be
        // counted again at the next opening.
        engine::PlayerPrefs::Transaction([keys, levelNum] {
            engine::PlayerPrefs::SetInt(TagIDs::GotKeyNum, keys);
            engine::PlayerPrefs::SetInt(TagIDs::KeyCountedForLevel, levelNum);
        });
    }
    // Also when counted before: a room the third key earned but that never opened (the game
    // closed first) still holds the keys, and opens now.
    if (keys == kKeysForChest) {
        if (MyUIManager* ui = MyUIManager::Instance()) {
            ui->OpenChestPanel();
        }
    }
}

// Leaves the x2 button locked, paused and at zero scale, because ShowNormal raises it again only
// when the offer applies.
void SuccessPanel::OnDisable() {
    SetInteractable(rewardADButtonDouble, false);
    PauseDoubleButton();
    SetScale(ObjectOf(rewardADButtonDouble), 0.0f);
    EnableNewCarAnimator(false);
    if (engine::GameObject* shown = truck.get()) {
        shown->SetActive(false);
    }
    if (isGemPanel) {
        if (engine::GameObject* guide = parkGuidePanel.get()) {
            guide->SetActive(false);
        }
    } else if (engine::GameObject* replay = ObjectOf(replayButton)) {
        replay->SetActive(false);
    }
}

// ---- truck progress ----

void SuccessPanel::InitializeNewCarGroup() {
    // Serves both ends of a reveal: it prepares a fresh opening and clears up after the truck is
    // taken or declined.
    if (engine::CanvasGroup* group = newCarGroup.get()) {
        group->gameObject().SetActive(false);
    }
    SetScale(ObjectOf(thanksButton), 0.0f);
    SetScale(ObjectOf(getNewCarADButton), 0.0f);
}

// Chooses the truck pictures for the current block of ten levels and fills the bar by one tenth.
// Level 23 uses model 22 / 10 = 2 and runs from 20% to 30%. Level 20 uses model 1 and runs from
// 90% to 100%, which leads to the reveal.
void SuccessPanel::Car() {
    engine::Image* outline = carOutlineImage.get();
    if (outline) {
        if (auto* group = outline->GetComponent<engine::CanvasGroup>()) {
            group->setAlpha(1.0f);
        }
        SetScale(&outline->gameObject(), kOutlineRestScale);
    }
    const int level = NormalLevelNum();
    int model = (level - 1) / kBarSteps;
    // Past the last picture the list starts again at the first. Show3DCar applies the same rule to
    // its own model list, so both lists need equal length for picture and model to agree.
    if (model < 0 || model >= static_cast<int>(carOutlineSprite.size())) {
        model = 0;
    }
    const auto picture = [model](engine::Image* image,
                                 const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
        // Checked per list, as the index was only bounded by the outline list; an image without a
        // matching sprite keeps the one it has.
        if (image && static_cast<std::size_t>(model) < sprites.size()) {
            image->setSprite(sprites[static_cast<std::size_t>(model)]);
            image->SetNativeSize();
        }
    };
    picture(outline, carOutlineSprite);
    picture(carFillImage.get(), carFillSprite);

    int progress = level % kBarSteps;
    // The tenth level of a block leaves remainder 0 but stands for a full bar, so it becomes 10.
    if (progress <= 0) {
        progress = kBarSteps;
    }
    if (ShowCar* reveal = showcar.get()) {
        reveal->HideCar();
    }
    // Read before the bar runs, because a collect during the filling already stores the next level
    // number and FinishBar has to judge the level that was played.
    const int savedLevel = engine::PlayerPrefs::GetInt(TagIDs::SavedLevelNum, 1);
    // Sets the starting value first: the tween reads barPercent_ through its getter, which would
    // otherwise still hold the last opening's end value.
    SetBarProgress(10 * progress - 10);
    const std::uint64_t opening = opening_;
    engine::Tweens::To([this] { return barPercent_; }, [this](int v) { SetBarProgress(v); },
                       10 * progress, kBarSeconds)
        .SetTarget(*this)
        .OnComplete([this, opening, progress, savedLevel] {
            // The panel may have been closed or reopened while the bar was filling.
            if (InOpening(opening)) {
                FinishBar(progress, savedLevel);
            }
        });
}

// Keeps the tweened value, the label and the fill together: 30 is shown as "30%" and fills 0.3 of
// the image.
void SuccessPanel::SetBarProgress(int percent) {
    barPercent_ = percent;
    if (engine::Text* text = carProgressText.get()) {
        text->setText(std::to_string(percent) + "%");
    }
    if (engine::Image* fill = carFillImage.get()) {
        fill->setFillAmount(static_cast<float>(percent) / 100.0f);
    }
}

// Ends the bar: a full one starts the truck reveal, and the collect button appears in either case.
// From kParkLevel on the playground button joins it, and exactly at that level the park guide
// follows.
void SuccessPanel::FinishBar(int progress, int savedLevel) {
    if (progress == kBarSteps) {
        RevealNewCar();
    }
    // After a collect the buttons stay down, shrinking and locked; the park guide still comes.
    if (!resultTaken_) {
        PopIn(ObjectOf(nextLevelButton));
    }
    if (savedLevel >= kParkLevel) {
        if (!resultTaken_) {
            PopIn(ObjectOf(playgroundButton));
        }
        if (savedLevel == kParkLevel) {
            const std::uint64_t opening = opening_;
            engine::Handle<engine::GameObject> guide = parkGuidePanel;
            engine::Tweens::DelayedCall(kParkGuideDelay, [this, opening, guide] {
                // The opening is checked once more because the panel can close during this extra
                // delay.
                if (InOpening(opening) && guide) {
                    guide->SetActive(true);
                }
            }).SetTarget(*this);
        }
    }
}

// Plays the reveal in overlapping steps. The outline and the ordinary controls fade in half a
// second while the model is shown and its picture grows for two seconds. The take button then
// appears after 2 seconds and the decline button after 5.
void SuccessPanel::RevealNewCar() {
    if (engine::Image* outline = carOutlineImage.get()) {
        if (auto* group = outline->GetComponent<engine::CanvasGroup>()) {
            group->setAlpha(1.0f);
            engine::TweenAlpha(*group, 0.0f, kRevealFadeSeconds);
        }
        engine::TweenLocalScale(outline->transform(), engine::Vector3::one() * kOutlineRevealScale,
                                kRevealFadeSeconds);
    }
    if (ShowCar* reveal = showcar.get()) {
        reveal->Show3DCar();
    }
    if (engine::RawImage* picture = carRawImage.get()) {
        engine::TweenLocalScale(picture->transform(), engine::Vector3::one() * kRawImageRevealScale,
                                kRawImageSeconds);
    }
    if (engine::CanvasGroup* group = otherGroup.get()) {
        // Input to the ordinary controls is cut at once, not at the end of the fade, so a control
        // that is still half visible cannot be pressed.
        group->setInteractable(false);
        group->setAlpha(1.0f);
        engine::TweenAlpha(*group, 0.0f, kRevealFadeSeconds);
    }
    if (engine::CanvasGroup* group = newCarGroup.get()) {
        group->gameObject().SetActive(true);
    }
    if (engine::GameObject* take = ObjectOf(getNewCarADButton)) {
        engine::Handle<SuccessPanel> self(this);
        engine::TweenLocalScale(take->transform(), engine::Vector3::one(), kNewCarButtonSeconds)
            .SetDelay(kNewCarButtonDelay)
            .OnComplete([self] {
                // The button starts its animation only when fully grown; the handle is checked
                // because the tween may finish after the panel is gone.
                if (self) {
                    self->EnableNewCarAnimator(true);
                }
            });
    }
    if (engine::GameObject* decline = ObjectOf(thanksButton)) {
        engine::TweenLocalScale(decline->transform(), engine::Vector3::one(), kThanksSeconds)
            .SetDelay(kThanksDelay);
    }
}

// The opening is noted at the tap. The reward is reported whenever it arrives, but the truck is
// granted only if no newer opening has begun, since carNum may by then belong to another reveal.
void SuccessPanel::OnGetNewCarButtonClick() {
    const std::uint64_t opening = opening_;
    BaseAdsManager::INSTANCE().ShowRewardAds(
        BaseAdsManager::RewardType::GetNewCar,
        BaseAdsManager::RewardCallback::Owned(*this, [this, opening] {
            LevelAnalytics::SendAd(engine::AnalyticsAdAction::Show,
                                   engine::AnalyticsAdType::RewardedVideo,
                                   "OnGetNewCarButtonClick");
            SendAdComplete();
            // Compares the number alone, unlike InOpening: a reward that arrives after the panel
            // was hidden still grants the truck until the next opening.
            if (opening == opening_) {
                GetNewCar();
            }
            EnableNewCarAnimator(false);
        }));
}

void SuccessPanel::GetNewCar() {
    const ShowCar* reveal = showcar.get();
    const int carNum = reveal ? reveal->carNum : 0;
    // Stored counting from 1, so model 0 is saved as 1. Without a reveal component the first truck
    // is saved.
    engine::PlayerPrefs::SetInt(TagIDs::UsingCar, carNum + 1);
    CloseGetCarGroup();
}

// Shared by taking and declining the truck. It hides the reveal, gives the ordinary controls their
// input back and sends picture and camera back to where they were.
void SuccessPanel::CloseGetCarGroup() {
    EnableNewCarAnimator(false);
    if (engine::CanvasGroup* group = otherGroup.get()) {
        group->setInteractable(true);
        group->setAlpha(1.0f);
    }
    InitializeNewCarGroup();
    if (engine::RawImage* picture = carRawImage.get()) {
        engine::TweenLocalScale(picture->transform(), engine::Vector3::one() * kRawImageRestScale,
                                kRawImageSeconds);
    }
    ShowCar* reveal = showcar.get();
    if (CarCamera* camera = reveal ? reveal->carCamera.get() : nullptr) {
        camera->BackCamera();
    }
}

// ---- taking the result ----

void SuccessPanel::LockResultButtons() {
    // The flag is what the click handlers test, and it also holds for calls that do not come from
    // a button. The switches below only stop the buttons themselves.
    resultTaken_ = true;
    SetInteractable(nextLevelButton, false);
    SetInteractable(playgroundButton, false);
    SetInteractable(replayButton, false);
    SetInteractable(backHomeButton, false);
    SetInteractable(rewardADButton, false);
    SetInteractable(rewardADButtonDouble, false);
}

void SuccessPanel::NextLevel() {
    // Only the first action of an opening may settle it. The activity test also refuses a call
    // that comes in after the panel has closed.
    if (resultTaken_ || !gameObject().activeSelf()) {
        return;
    }
    LockResultButtons();
    // Paid and advanced at the tap, in one step; the coins fly and the counter counts as the
    // fly-in always showed it, and the next level is built when the panel closes.
    const int gems = ObtainedGems();
    // Has to be read before the payout. With 100 gems stored and 20 earned the wallet already
    // holds 120 afterwards, while the fly-in is handed 100.
    const int balanceBefore = StoredGems();
    TakeResult([gems] { CoinTweenPanel::CreditStored(gems); });
    // Reported as an interstitial show although none is shown here; the reports rely on it.
    LevelAnalytics::SendAd(engine::AnalyticsAdAction::Show, engine::AnalyticsAdType::Interstitial,
                           "NextLevel");
    engine::Debug::Log("NextLevel 1");
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(kCollectClip);
    }
    VibratorManager::Trigger(1);
    ClearTerrain();
    engine::Debug::Log("NextLevel 2");
    Shrink(GemBadge());
    engine::Debug::Log("NextLevel 2.1");
    // Only the animation depends on these two; the gems are already stored when either is missing.
    if (MyUIManager* ui = MyUIManager::Instance(); ui && gemStartPos) {
        ui->ShowCreditedCoin(*gemStartPos.get(), balanceBefore);
    }
    Shrink(ObjectOf(nextLevelButton));
    if (!isGemPanel) {
        Shrink(ObjectOf(playgroundButton));
    }
    engine::Debug::Log("NextLevel 3");
    // Captured for the delayed close, so that this timer cannot shut a later opening of the same
    // panel.
    const std::uint64_t opening = opening_;
    After(kCloseDelaySeconds, [this, opening] { CloseOpening(opening); });
    engine::Debug::Log("NextLevel 4");
    if (engine::GameObject* doubleButton = ObjectOf(rewardADButtonDouble)) {
        PauseDoubleButton();
        Shrink(doubleButton);
    }
    engine::Debug::Log("NextLevel 5");
    LevelAnalytics::SendNamed("click_gemlevelcollect");
}

void SuccessPanel::GoToPlayground() {
    // NextLevel makes the same test but returns nothing, so without it here a second tap would
    // still schedule the scene change.
    if (resultTaken_ || !gameObject().activeSelf()) {
        return;
    }
    NextLevel();
    // Started after the close timer of the collect, so the close runs first when both are due.
    engine::Handle<SwitchScenes> park = switchScenes;
    // Carries no opening check, because the close that runs first has ended the opening and the
    // check would then drop the scene change.
    After(kCloseDelaySeconds, [park] {
        if (SwitchScenes* switcher = park.get()) {
            switcher->OnBtnClick();
        }
    });
}

// Collects the single amount at the tap and then offers the ad, whose reward is added on top: with
// 20 gems, 20 are stored at once and 40 more at the grant. The level is advanced by the collect
// alone, as resultTaken_ is already set when the reward arrives.
void SuccessPanel::OnAdBtnClick2Multiple() {
    if (resultTaken_ || !gameObject().activeSelf()) {
        return;
    }
    NextLevel();
    OnAdBtnClick(2);
    SetInteractable(rewardADButtonDouble, false);
    SetInteractable(nextLevelButton, false);
    Shrink(ObjectOf(rewardADButtonDouble));
    Shrink(ObjectOf(nextLevelButton));
    Shrink(ObjectOf(playgroundButton));
}

void SuccessPanel::OnAdBtnClick5Multiple() {
    if (resultTaken_ || !gameObject().activeSelf()) {
        return;
    }
    // Nothing is locked before the reward is granted, so a player who gets no reward can still
    // collect the plain amount.
    OnAdBtnClick(5);
}

void SuccessPanel::OnAdBtnClick(int multiple) {
    // The amount of the level the offer was made on, paid once, even when the grant comes late.
    const int gems = ObtainedGems();
    const std::uint64_t opening = opening_;
    // Held through a shared pointer so that all copies of the callback see one flag and a repeated
    // grant pays nothing more.
    auto paid = std::make_shared<bool>(false);
    BaseAdsManager::INSTANCE().ShowRewardAds(
        BaseAdsManager::RewardType::X5GemReward,
        BaseAdsManager::RewardCallback::Owned(*this, [this, multiple, gems, opening, paid] {
            if (*paid) {
                return;
            }
            *paid = true;
            LevelAnalytics::SendAd(engine::AnalyticsAdAction::Show,
                                   engine::AnalyticsAdType::RewardedVideo, "OnAdBtnClick");
            SendAdComplete();
            PayMultiple(multiple, gems, opening);
        }));
}

// Pays the multiple for the current opening directly, without showing an ad.
void SuccessPanel::GetNumxReward(int multiple) {
    PayMultiple(multiple, ObtainedGems(), opening_);
}

// Handles three cases. An open result not yet taken is paid and advanced together, as with x5. One
// already collected is only paid, as with x2. If the opening has passed, the gems are still stored
// and flown in, but the panel is left alone.
void SuccessPanel::PayMultiple(int multiple, int gems, std::uint64_t opening) {
    const bool current = InOpening(opening);
    if (current) {
        if (engine::Text* text = obtainedGemNum.get()) {
            text->setText("+ " + std::to_string(gems));
        }
        Shrink(GemBadge());
    }
    // Stored at the grant; when the multiplied gems are the opening's result (x5 before any
    // collect) the advance past the level goes with them.
    const int paid = SaturatingInt::Multiply(multiple, gems);
    const int balanceBefore = StoredGems();
    const auto payout = [paid] { CoinTweenPanel::CreditStored(paid); };
    if (current && !resultTaken_) {
        TakeResult(payout);
    } else {
        engine::PlayerPrefs::Transaction(payout);
    }
    if (MyUIManager* ui = MyUIManager::Instance(); ui && gemStartPos) {
        ui->ShowCreditedCoin(*gemStartPos.get(), balanceBefore);
    }
    if (!current) {
        // The panel has moved on: the gems are paid, nothing else of that opening is left.
        return;
    }
    // After an x2 collect this is the second close timer of the opening; CloseOpening lets only
    // the first one act.
    After(kCloseDelaySeconds, [this, opening] { CloseOpening(opening); });
    if (engine::GameObject* bonus = ObjectOf(rewardADButton)) {
        if (auto* animation = bonus->GetComponent<engine::TweenAnimation>()) {
            // Paused before shrinking, so the button's own looping or scaling animation does not
            // work against the tween.
            animation->Pause();
        }
        Shrink(bonus);
    }
    // The multiplied gems are this opening's result: nothing else may pay it again.
    LockResultButtons();
}

// Takes the plain amount like NextLevel, but without flying coins and without a delay: the panel
// closes in the same call.
void SuccessPanel::BackHome() {
    if (resultTaken_ || !gameObject().activeSelf()) {
        return;
    }
    LockResultButtons();
    const int gems = ObtainedGems();
    // Stored before the interstitial is requested, so the result does not depend on what happens
    // during the ad.
    TakeResult([gems] { AddCoinWithoutFlyIn(gems); });
    VibratorManager::Trigger(1);
    BaseAdsManager::INSTANCE().ShowNormalInterstitial();
    // Reported as shown whether or not the interstitial was.
    LevelAnalytics::SendAd(engine::AnalyticsAdAction::Show, engine::AnalyticsAdType::Interstitial,
                           "BackHome");
    ClearTerrain();
    // Close opens the play and start panels for the next level. The main panel is therefore opened
    // after it, so that home is the last screen asked for.
    Close();
    if (MyUIManager* ui = MyUIManager::Instance()) {
        ui->OpenMainPanel();
    }
}

// Offers the same level again for a rewarded ad. Nothing is locked while the ad is pending, which
// is why the callback tests the opening and the result once more.
void SuccessPanel::Replay() {
    if (resultTaken_ || !gameObject().activeSelf()) {
        return;
    }
    const std::uint64_t opening = opening_;
    BaseAdsManager::INSTANCE().ShowRewardAds(
        BaseAdsManager::RewardType::Reply,
        BaseAdsManager::RewardCallback::Owned(*this, [this, opening] {
            // Once the result is taken (collected, say, while the ad was pending) the level
            // has been paid and advanced: replaying it now would undo half of that.
            if (!InOpening(opening) || resultTaken_) {
                return;
            }
            // Set without a payout: from here on the opening counts as settled and the collect
            // handlers refuse to pay for the level being rebuilt.
            resultTaken_ = true;
            LevelAnalytics::SendProgression(engine::AnalyticsProgressionStatus::Fail,
                                            "level_" + std::to_string(NormalLevelNum()));
            if (RavoGameAnalyticsManager* ravo = RavoGameAnalyticsManager::Instance()) {
                ravo->TrackGameLevelFailed(LevelAnalytics::SavedLevelNum());
            }
            SendAdComplete();
            if (MyLevelManager* levels = MyLevelManager::Instance()) {
                // Builds the level again without NextLevel, so there is no step forward.
                levels->InstantiateNewLevel();
            }
            if (MyUIManager* ui = MyUIManager::Instance()) {
                ui->OpenPlayPanel();
                // The panel's own Close would report the level as completed and move on to the
                // next one.
                ui->CloseSuccessPanel();
            }
        }));
}

// Reached from the delayed close and from BackHome. It reports the finished level, opens the play
// panel, has the next level built and finally lays the start panel over it. The payout and the
// stored advance are expected to be done before.
void SuccessPanel::Close() {
    if (!gameObject().activeSelf()) {
        return;
    }
    PanelBase::Close();
    LevelAnalytics::SendProgression(engine::AnalyticsProgressionStatus::Complete,
                                    "level_" + std::to_string(NormalLevelNum()));
    if (RavoGameAnalyticsManager* ravo = RavoGameAnalyticsManager::Instance()) {
        // Asked before NextLevel runs below, while the level manager still refers to the level
        // that was just finished.
        ravo->TrackGameLevelSuccessful(CompletedLevel());
    }
    LevelAnalytics::SendNamed("Level_up");
    MyUIManager* ui = MyUIManager::Instance();
    if (ui) {
        ui->OpenPlayPanel();
    }
    if (MyLevelManager* levels = MyLevelManager::Instance()) {
        levels->NextLevel();
    }
    // The start panel comes after the manager's own Close, so that call cannot take it down again.
    if (ui) {
        ui->Close();
        ui->OpenStartPanel();
    }
}

// ---- bound in data ----

void SuccessPanel::Pause() {
    for (const auto& button : allBut) {
        SetInteractable(button, false);
    }
}

void SuccessPanel::ShowBtn() {
    for (const auto& button : allBut) {
        // Unlocks without looking at resultTaken_. A settled opening is still protected, because
        // the collect handlers test the flag themselves.
        SetInteractable(button, true);
    }
}

// Changes only the text, not the stored amount, so a later collect still pays what ObtainedGems
// returns.
void SuccessPanel::ShowObtainedGemNum(int num) {
    if (engine::Text* text = obtainedGemNum.get()) {
        text->setText("+" + std::to_string(num));
    }
}
