/*
 * Cycles a gem spot between growing and ripe. OnEnable works out the time left, Start calls
 * Initialise to show the matching state, and while growing a tick each second counts down until
 * Ripen. ResetProgress sets the full time and goes through Initialise again. Alongside this,
 * RecordCollectionPoints keeps the shared count, the guidance list and the back button in step,
 * and a separate fake countdown feeds the panel while the avatar stands on a growing spot.
 */
#include "park/DiamondProgress.h"

#include <string>

#include "core/CountdownTimer.h"
#include "levels/ui/CoinTweenPanel.h"
#include "park/BackMainSceneButton.h"
#include "park/MenuButtonParkTipsCtrl.h"
#include "park/OfflineTimer.h"
#include "park/ParkAnalytics.h"
#include "park/ParkAvatar.h"
#include "park/ParkKeys.h"
#include "park/PlayerMoveTips.h"
#include "park/PopPanelManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr const char* kTick = "Tick";
constexpr const char* kRefresh = "UpdateProressBar";
constexpr float kRipeCountDelay = 0.5f;
constexpr float kHarvestedCheckDelay = 1.0f;
}  // namespace

void DiamondProgress::Awake() {
    // Every spot resets the shared count before any spot counts itself (all spots of a park are
    // created together, when it opens).
    needCollectedDiamondsPointNum_ = 0;
}

// Runs before Start, so the time left is already current when Initialise chooses between ripe and
// growing.
void DiamondProgress::OnEnable() {
    const int saved = engine::PlayerPrefs::GetInt(
        ParkKeys::Of(name(), ParkKeys::DiamondRemainingTime), totalTimeSeconds);
    remainingTimeSeconds =
        OfflineTimer::CatchUp(name(), saved, totalTimeSeconds, secondsDifference);
    ShowFill();
}

void DiamondProgress::Start() {
    MenuButtonParkTipsCtrl::EnterParkCleanData();
    diamondUI = engine::FindWithTag(kDiamondUITag);
    coinTweenPanel = engine::FindObjectOfType<CoinTweenPanel>();
    Initialise();
}

void DiamondProgress::Initialise() {
    CountdownTimer* timers = CountdownTimer::Instance();
    if (IsRipe()) {
        if (engine::GameObject* gems = diamond.get()) {
            gems->SetActive(true);
        }
        if (engine::GameObject* gauge = progress.get()) {
            engine::TweenLocalScale(gauge->transform(), engine::Vector3::zero(), 0.2f);
        }
        if (engine::Collider* area = trigger.get()) {
            area->setEnabled(true);
        }
        CancelInvoke(kTick);
        if (timers) {
            // A spot found ripe here is counted half a second later, while one that ripens during
            // play is counted at once in Ripen.
            timers->StartTimer(kRipeCountDelay, CountdownTimer::Action::Owned(*this, [this] {
                                   RecordCollectionPoints(true);
                               }));
        }
        return;
    }
    if (engine::GameObject* gems = diamond.get()) {
        gems->SetActive(false);
    }
    if (engine::GameObject* gauge = progress.get()) {
        gauge->SetActive(true);
        gauge->transform().setLocalScale(engine::Vector3::zero());
        engine::Transform& t = gauge->transform();
        // The gauge pops in: its scale goes from zero to 0.7, then back to 0.5, where it stays.
        engine::Sequence pop = engine::Tweens::NewSequence();
        pop.Append(engine::TweenLocalScale(t, engine::Vector3::one() * 0.7f, 0.1f))
            .Append(engine::TweenLocalScale(t, engine::Vector3::one() * 0.5f, 0.1f))
            .SetTarget(*gauge);
    }
    // Initialise runs again after a harvest; without this cancel an earlier tick could go on
    // beside the new one and take two seconds off per second.
    CancelInvoke(kTick);
    InvokeRepeating(kTick, 0.0f, 1.0f, [this] { Tick(); });
    ShowFill();
    if (timers) {
        timers->StartTimer(
            kHarvestedCheckDelay, CountdownTimer::Action::Owned(*this, [] {
                // The count is read when the timer fires, not when it is started, so spots that
                // register within that second are included.
                BackMainSceneButton::AllDiamondsHarvested(needCollectedDiamondsPointNum_ <= 0);
            }));
    }
}

void DiamondProgress::Tick() {
    remainingTimeSeconds -= 1;
    engine::PlayerPrefs::SetInt(ParkKeys::Of(name(), ParkKeys::DiamondRemainingTime),
                                remainingTimeSeconds);
    OfflineTimer::WriteTimestamp(name());
    ShowFill();
    if (remainingTimeSeconds <= 0) {
        Ripen();
    }
}

void DiamondProgress::Ripen() {
    if (engine::GameObject* gems = diamond.get()) {
        gems->SetActive(true);
    }
    if (engine::GameObject* gauge = progress.get()) {
        gauge->SetActive(false);
    }
    if (engine::Collider* area = trigger.get()) {
        area->setEnabled(true);
    }
    CancelInvoke(kTick);
    RecordCollectionPoints(true);
}

void DiamondProgress::ShowFill() {
    if (engine::Image* gauge = fill.get(); gauge && totalTimeSeconds > 0) {
        // The gauge fills as time runs down: with 15 of 60 seconds left it shows 1 - 0.25 = 0.75.
        gauge->setFillAmount(1.0f - static_cast<float>(remainingTimeSeconds) / totalTimeSeconds);
    }
}

void DiamondProgress::RecordCollectionPoints(bool canCollection) {
    // The list compares by value, so Add and Remove must both use this same pair of priority 1 and
    // the spot's object.
    const InteractiveArea area{1, &gameObject()};
    if (canCollection) {
        // A second call with true must not raise the shared number again, since leaving the count
        // lowers it only once.
        if (thisPointNeedCollectedDiamonds) {
            return;
        }
        ++needCollectedDiamondsPointNum_;
        thisPointNeedCollectedDiamonds = true;
        PlayerMoveTips::interactiveAreaList().Add(area);
        if (needCollectedDiamondsPointNum_ > 0) {
            BackMainSceneButton::AllDiamondsHarvested(false);
        }
        return;
    }
    // Only a spot that has started over after its harvest leaves the count.
    if (!thisPointNeedCollectedDiamonds || remainingTimeSeconds < 2) {
        return;
    }
    // Reached, for example, with 30 seconds on the clock after a harvest; at 1 or 0 the spot still
    // counts as waiting.
    --needCollectedDiamondsPointNum_;
    thisPointNeedCollectedDiamonds = false;
    PlayerMoveTips::interactiveAreaList().Remove(area);
    if (needCollectedDiamondsPointNum_ <= 0) {
        BackMainSceneButton::AllDiamondsHarvested(true);
    }
}

void DiamondProgress::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(ParkAvatar::kTag)) {
        return;
    }
    PopPanelManager* panels = PopPanelManager::Instance();
    if (!panels) {
        return;
    }
    if (IsRipe()) {
        panels->ShowCollectGemPanel(diamondAmount, *this);
        return;
    }
    panels->ShowFastCollectGemPanel(remainingTimeSeconds, totalTimeSeconds, diamondAmount, *this);
    CancelInvoke(kRefresh);
    // The panel counts down on a copy, which leaves the real and the saved time to Tick alone.
    fakeRemainingTimeSeconds = remainingTimeSeconds;
    InvokeRepeating(kRefresh, 0.0f, 1.0f, [this] { FakeTick(); });
}

void DiamondProgress::FakeTick() {
    fakeRemainingTimeSeconds -= 1;
    if (PopPanelManager* panels = PopPanelManager::Instance()) {
        panels->ShowFastCollectGemPanel(fakeRemainingTimeSeconds, totalTimeSeconds, diamondAmount,
                                        *this);
    }
    if (fakeRemainingTimeSeconds <= 0) {
        CancelInvoke(kRefresh);
    }
}

void DiamondProgress::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(ParkAvatar::kTag)) {
        if (PopPanelManager* panels = PopPanelManager::Instance()) {
            panels->HideAllPanel();
        }
        StopUpdateProressBar();
    }
    // ResetProgress does not lower the shared count, so a harvested spot is taken off it here, on
    // leaving.
    RecordCollectionPoints(false);
}

void DiamondProgress::ResetProgress() {
    ParkAnalytics::SendDesign("Collect_gem");
    ++harvestCount_;
    // Must be set before Initialise, which would otherwise still find the spot ripe and show the
    // gems again.
    remainingTimeSeconds = totalTimeSeconds;
    engine::PlayerPrefs::SetInt(ParkKeys::Of(name(), ParkKeys::DiamondRemainingTime),
                                remainingTimeSeconds);
    engine::Debug::Log(name() + "ResetProgress");
    Initialise();
}

void DiamondProgress::StopUpdateProressBar() {
    CancelInvoke(kRefresh);
}

void DiamondProgress::OnDisable() {
    // Only the panel refresh ends here; the ripening tick is cancelled in OnDestroy.
    StopUpdateProressBar();
}

void DiamondProgress::OnDestroy() {
    engine::Tweens::Kill(&gameObject());
    CancelInvoke(kTick);
    MenuButtonParkTipsCtrl::ForbackUpdateData(remainingTimeSeconds);
}
