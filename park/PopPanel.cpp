/*
 * Runs the park's pop-up panels, with panelType choosing between collecting gems, speeding up a
 * collection and speeding up a building. Show activates the object, OnEnable resets and animates
 * it, and Hide fades it out and deactivates it when the shrink ends. The linked spot or site
 * supplies the subject, and SetProgress closes the panel once time runs out. Both harvest buttons
 * pass through TakeHarvest before PayHarvest, so one showing accepts one claim. Ad rewards arrive
 * later through callbacks, which check that their subject still exists before acting.
 */
#include "park/PopPanel.h"

#include "ads/BaseAdsManager.h"
#include "core/CountdownTimer.h"
#include "core/VibratorManager.h"
#include "levels/ui/CoinTweenPanel.h"
#include "park/ConstructionCtrl.h"
#include "park/DiamondManager.h"
#include "park/DiamondProgress.h"
#include "park/ParkAnalytics.h"
#include "park/ParkAvatar.h"
#include "park/PopPanelManager.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Format.h"
#include "platform/engine/World.h"
#include "platform/math/Color.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float kMaskAlpha = 0.8f;
constexpr float kCollectGrowSeconds = 0.5f;
constexpr engine::Color kClearBlack{0.0f, 0.0f, 0.0f, 0.0f};

// Unset buttons are skipped, which lets panels with different sets of buttons share one Awake.
void Wire(const engine::Handle<engine::Button>& button, PopPanel* panel,
          void (PopPanel::*handler)()) {
    if (engine::Button* b = button.get()) {
        b->onClick().AddListener(engine::Delegate<void()>::Bind(panel, handler));
    }
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) {
        b->setInteractable(on);
    }
}

}  // namespace

void PopPanel::Awake() {
    // Gems fly to the counter from the collect panel alone, so the other kinds skip the scene
    // search.
    if (panelType == PanelType::CollectGem) {
        coinTweenPanel = engine::FindObjectOfType<CoinTweenPanel>();
        diamondUI = engine::FindWithTag(DiamondProgress::kDiamondUITag);
    }
    mask = GetComponent<engine::Image>();
    if (engine::GameObject* body = bg.get()) {
        canvasGroup = body->GetComponent<engine::CanvasGroup>();
    }
    Wire(adButton_FastCollectGem, this, &PopPanel::OnAdButtonClick_FastCollectGem);
    Wire(adButton_DoubleGem, this, &PopPanel::OnAdButtonClick_GetDoubleGem);
    Wire(adButton_FastBuild, this, &PopPanel::OnAdButtonClick_FastBuild);
    Wire(button_CollectGem, this, &PopPanel::OnButtonClick_GetGem);
    Wire(closeButton, this, &PopPanel::Hide);
}

void PopPanel::Show() {
    // A running hide would deactivate the panel when it completes, so it is killed first.
    // Switching the object off and on again makes OnEnable run, which an already active object
    // would not do.
    if (hiding_.IsActive()) {
        hiding_.Kill();
        gameObject().SetActive(false);
    }
    gameObject().SetActive(true);
}

void PopPanel::OnEnable() {
    engine::GameObject* body = bg.get();
    // Starts at half size, grows to 1.1 and settles at 1.0, while the panel and its dark mask fade
    // in. Resetting these values first makes a repeated showing begin from the same state.
    if (body) {
        body->transform().setLocalScale(engine::Vector3::one() * 0.5f);
    }
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        group->setAlpha(0.0f);
        engine::TweenAlpha(*group, 1.0f, kShowSeconds);
    }
    if (engine::Image* dim = mask.get()) {
        dim->setColor(kClearBlack);
        engine::TweenAlpha(*dim, kMaskAlpha, kShowSeconds);
    }
    if (body) {
        engine::Transform& t = body->transform();
        engine::Sequence pop = engine::Tweens::NewSequence();
        pop.Append(engine::TweenLocalScale(t, engine::Vector3::one() * 1.1f, kShowSeconds))
            .Append(engine::TweenLocalScale(t, engine::Vector3::one(), 0.05f))
            .SetTarget(*body);
    }
    // A new showing opens a new claim. The collect button starts at zero size and stays invisible
    // until GrowCollectButton runs.
    if (panelType == PanelType::CollectGem) {
        harvestTaken_ = false;
        SetInteractable(button_CollectGem, true);
        SetInteractable(adButton_DoubleGem, true);
        if (engine::Button* collect = button_CollectGem.get()) {
            collect->transform().setLocalScale(engine::Vector3::zero());
        }
        DoButtonAnimation(true);
    }
}

void PopPanel::OnDestroy() {
    engine::Tweens::Kill(&gameObject());
}

void PopPanel::SetGemNum(int num) {
    gemNum = num;
    if (engine::Text* label = gemNumText.get()) {
        label->setText("+" + std::to_string(num));
    }
}

void PopPanel::SetProgress(int remainingSeconds, int totalSeconds) {
    if (engine::Text* label = timerText.get()) {
        label->setText(ConvertSecondsToHMS(remainingSeconds));
    }
    // The cast avoids integer division: 90 of 120 seconds gives 0.75 instead of 0. A total of zero
    // or less leaves the gauge untouched.
    if (engine::Image* gauge = timerFill.get(); gauge && totalSeconds > 0) {
        gauge->setFillAmount(static_cast<float>(remainingSeconds) / totalSeconds);
    }
    if (remainingSeconds > 0) {
        return;
    }
    // Hide runs before the collect panel opens, because it also stops the progress updates and
    // lets the avatar move; in the other order those effects would follow the new panel's opening.
    Hide();
    if (panelType == PanelType::FastCollectGem) {
        PopPanelManager* panels = PopPanelManager::Instance();
        if (DiamondProgress* spot = diamondProgress.get(); panels && spot) {
            panels->ShowCollectGemPanel(gemNum, *spot);
        }
    }
}

// For 3725 the parts are 1, 2 and 5: 3725 / 3600 is 1, the remaining 125 seconds hold 2 full
// minutes, and 5 are left. Hours are not wrapped into days.
std::string PopPanel::ConvertSecondsToHMS(int remainingSeconds) {
    const int hours = remainingSeconds / 3600;
    const int minutes = remainingSeconds % 3600 / 60;
    const int seconds = remainingSeconds % 60;
    return engine::Format::Pad(hours, 2) + "h " + engine::Format::Pad(minutes, 2) + "m " +
           engine::Format::Pad(seconds, 2) + "s";
}

// Detaches the panel from its spot or site before the fade, so their progress updates stop while
// it is closing. The avatar is released at once, without waiting for the animation.
void PopPanel::Hide() {
    if (DiamondProgress* spot = diamondProgress.get()) {
        spot->StopUpdateProressBar();
    }
    if (ConstructionCtrl* site = constructionCtrl.get()) {
        site->StopUpdateProressBar();
    }
    VibratorManager::Trigger(1);
    if (engine::Image* dim = mask.get()) {
        engine::TweenAlpha(*dim, 0.0f, kHideSeconds);
    }
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        engine::TweenAlpha(*group, 0.0f, kHideSeconds);
    }
    // The completion callback holds a handle instead of a raw pointer, so it does nothing if the
    // panel is destroyed during the fade.
    engine::Handle<engine::GameObject> panel(&gameObject());
    if (engine::GameObject* body = bg.get()) {
        // A second Hide replaces the first shrink, leaving one completion callback pending.
        hiding_.Kill();
        hiding_ =
            engine::TweenLocalScale(body->transform(), engine::Vector3::one() * 0.5f, kHideSeconds)
                .OnComplete([panel] {
                    if (panel) {
                        panel->SetActive(false);
                    }
                });
    } else {
        // With no body to shrink there is no completion to wait for, so the panel goes off
        // immediately.
        gameObject().SetActive(false);
    }
    ParkAvatar::SetCanMove(true);
    if (panelType == PanelType::CollectGem) {
        DoButtonAnimation(false);
    }
}

void PopPanel::DoButtonAnimation(bool play) {
    CountdownTimer* timers = CountdownTimer::Instance();
    // Starting and cancelling must bind the same object and method, since that pair is how
    // CancelTimer is told which timer to drop.
    const CountdownTimer::Action grow =
        CountdownTimer::Action::Bind(this, &PopPanel::GrowCollectButton);
    if (play) {
        if (timers) {
            timers->StartTimer(kCollectButtonDelay, grow);
        }
        return;
    }
    if (engine::Button* collect = button_CollectGem.get()) {
        collect->transform().setLocalScale(engine::Vector3::zero());
    }
    // Only this panel's own pending growth: the service also counts other park objects' timers.
    if (timers) {
        timers->CancelTimer(grow);
    }
}

void PopPanel::GrowCollectButton() {
    if (engine::Button* collect = button_CollectGem.get()) {
        engine::TweenLocalScale(collect->transform(), engine::Vector3::one(), kCollectGrowSeconds);
    }
}

// Grants the claim to the first caller and refuses later ones until OnEnable clears the flag. Both
// buttons are disabled as well, but the flag is what decides.
bool PopPanel::TakeHarvest() {
    if (harvestTaken_) {
        return false;
    }
    harvestTaken_ = true;
    SetInteractable(button_CollectGem, false);
    SetInteractable(adButton_DoubleGem, false);
    return true;
}

// Credits the gems by one of three routes: the flying counter if present, else the diamond
// manager, else stored credit. The spot is then reset and the panel closes after a delay.
void PopPanel::PayHarvest(int gems, int flyInType) {
    if (CoinTweenPanel* counter = coinTweenPanel.get()) {
        const engine::GameObject* start = diamondStartPos.get();
        const engine::Vector3 from = start ? start->transform().position() : transform().position();
        counter->ShowCoins(from, diamondUI, gems, flyInType, nullptr, 1.0f);
    } else if (DiamondManager* wallet = DiamondManager::Instance()) {
        wallet->SetDiamondNum(wallet->DiamondNum() + gems);  // no counter to fly to
    } else {
        CoinTweenPanel::CreditStored(gems);
    }
    if (DiamondProgress* spot = diamondProgress.get()) {
        spot->ResetProgress();
    }
    Invoke("Hide", kHideAfterCollectSeconds, [this] { Hide(); });
}

void PopPanel::OnButtonClick_GetGem() {
    // The spot is tested first, so a missing one does not use up the claim.
    if (!diamondProgress || !TakeHarvest()) {
        return;
    }
    PayHarvest(gemNum, 0);
}

void PopPanel::OnAdButtonClick_GetDoubleGem() {
    DiamondProgress* spot = diamondProgress.get();
    if (!spot || !TakeHarvest()) {
        return;
    }
    engine::Handle<DiamondProgress> tapped(spot);
    // The harvest count and the doubled amount are fixed at the tap, so 5 gems pay 10 even if the
    // panel's number changes during the ad.
    const int harvest = spot->harvestCount();
    const int gems = gemNum * 2;
    BaseAdsManager::INSTANCE().ShowRewardAds(
        BaseAdsManager::RewardType::Park_GetGem,
        BaseAdsManager::RewardCallback::Owned(*this, [this, tapped, harvest, gems] {
            // Paid only for the harvest that was tapped, and only if nothing paid it meanwhile.
            if (!tapped || tapped->harvestCount() != harvest) {
                return;
            }
            ParkAnalytics::SendRewardedAdComplete();
            // The panel may have been given another spot meanwhile; PayHarvest resets whichever
            // spot is stored here, so the tapped one is put back.
            diamondProgress = tapped;
            PayHarvest(gems, 1);
        }));
}

void PopPanel::OnAdButtonClick_FastCollectGem() {
    // The copied handle keeps the reward tied to the tapped spot even if the panel is reassigned
    // while the ad shows.
    engine::Handle<DiamondProgress> tapped = diamondProgress;
    BaseAdsManager::INSTANCE().ShowRewardAds(
        BaseAdsManager::RewardType::Park_GetGem,
        BaseAdsManager::RewardCallback::Owned(*this, [this, tapped] {
            DiamondProgress* spot = tapped.get();
            if (!spot) {
                return;  // the spot went while the ad showed
            }
            ParkAnalytics::SendRewardedAdComplete();
            Hide();
            if (PopPanelManager* panels = PopPanelManager::Instance()) {
                panels->ShowCollectGemPanel(gemNum, *spot);
            }
        }));
}

void PopPanel::OnAdButtonClick_FastBuild() {
    engine::Handle<ConstructionCtrl> tapped = constructionCtrl;
    BaseAdsManager::INSTANCE().ShowRewardAds(
        BaseAdsManager::RewardType::Park_GetGem,
        BaseAdsManager::RewardCallback::Owned(*this, [this, tapped] {
            ConstructionCtrl* site = tapped.get();
            if (!site) {
                return;  // the site finished and went while the ad showed
            }
            ParkAnalytics::SendRewardedAdComplete();
            // The captured site is unlocked first; Hide then looks up the panel's own handle
            // afresh, so it copes with a site that has gone.
            site->UnlockBuilding();
            Hide();
        }));
}

// Resets the spot without paying gems or closing the panel, and does nothing when no spot is
// linked.
void PopPanel::ResetDiamondProgress() {
    if (DiamondProgress* spot = diamondProgress.get()) {
        spot->ResetProgress();
    }
}
