/*
 * Handles the pad that ends a level, from its appearance to the win screen. Enabling it plays the
 * pop-in, and a tap shows an ad, shuts down play and sends the truck off. ShowWinUI follows after
 * `kWinUIDelay` and picks the panel by the kind of level.
 */
#include "levels/FinishPlane.h"

#include "ads/BaseAdsManager.h"
#include "core/SFXManager.h"
#include "core/VibratorManager.h"
#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/ui/UIManager.h"
#include "levels/FinishTruck.h"
#include "levels/LevelAnalytics.h"
#include "levels/LevelBehaviour.h"
#include "levels/LevelTweens.h"
#include "levels/terrain/LevelManager.h"
#include "levels/ui/MyUIManager.h"
#include "levels/ui/PointsAnimationController.h"
#include "platform/async/Task.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"

namespace {
constexpr float kPopSeconds = 0.3f;
constexpr int kTapClip = 11;
constexpr int kTapHaptic = 1;
}  // namespace

// Searches the parents on every call, so the pad must sit under its level; without a
// LevelBehaviour it counts as an ordinary level.
bool FinishPlane::IsGemLevel() const {
    const LevelBehaviour* level = GetComponentInParent<LevelBehaviour>();
    return level && level->isGemLevel;
}

void FinishPlane::Awake() {
    // Gem levels swap the first child for the third and keep the pad active; a missing child is
    // skipped.
    if (IsGemLevel()) {
        // The pad stands ready from the start: every ball pays.
        if (engine::GameObject* first = gameObject().child(0)) {
            first->SetActive(false);
        }
        if (engine::GameObject* third = gameObject().child(2)) {
            third->SetActive(true);
        }
    } else {
        gameObject().SetActive(false);  // until the truck is full
    }
    if (PointsAnimationController* hints = PointsAnimationController::Instance()) {
        hints->stopAnimation = false;
    }
}

void FinishPlane::OnEnable() {
    // Starting from zero makes the pop play in full each time the pad is enabled, whatever scale
    // it had before.
    transform().setLocalScale(engine::Vector3::zero());
    LevelTweens::Scale(gameObject(), {kShownScale, kShownScale, kShownScale}, kPopSeconds);
    // Gem levels skip this because their pad is enabled from the start, not when the truck is
    // full.
    if (!IsGemLevel()) {
        SetPointsAnimationControllerStopAnimation();
    }
}

void FinishPlane::SetPointsAnimationControllerStopAnimation() {
    FinishTruck::SetPointsAnimationControllerStopAnimation();
}

void FinishPlane::OnMouseDown() {
    BaseAdsManager::INSTANCE().ShowNormalInterstitial();
    if (arrowObject) {
        arrowObject->SetActive(false);
    }
    LevelAnalytics::SendAd(engine::AnalyticsAdAction::Show, engine::AnalyticsAdType::Interstitial,
                           "OnMouseDown");
    // One tap only.
    LevelTweens::Scale(gameObject(), engine::Vector3::zero(), kPopSeconds);
    // The pad stays visible for the 0.3 s of shrinking, so the collider goes off at once to keep a
    // second tap from repeating the ad and the win screen.
    if (auto* collider = GetComponent<engine::Collider2D>()) {
        collider->setEnabled(false);
    }
    if (engine::GameObject* game = engine::FindWithTag("Game")) {
        game->SetActive(false);
    }
    SendTruckAway();
    // The delay leaves time between the truck's departure and the panel.
    Invoke("ShowWinUI", kWinUIDelay, [this] { ShowWinUI(); });
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(kTapClip);
    }
    VibratorManager::Trigger(kTapHaptic);
    LevelAnalytics::SendNamed("click_nextlevel");
}

void FinishPlane::SendTruckAway() {
    // The truck is looked up below the pad's parent, so both must share that group. Without a
    // group or a truck the win screen still comes.
    const engine::GameObject* group = gameObject().parent();
    FinishTruck* truck = group ? group->GetComponentInChildren<FinishTruck>() : nullptr;
    if (truck) {
        truck->MoveAway();
    }
}

void FinishPlane::ShowWinUI() {
    if (LevelManager* terrain = LevelManager::Instance()) {
        // Play is marked as over before any panel opens.
        terrain->isPlaying = false;
    }
    if (auto* server = CrossPromotion::Network::HttpHandler::Instance()) {
        // The report is started and not awaited, so a slow network does not hold back the panel.
        engine::Forget(server->ReportLevel());
    }
    if (MyUIManager* ui = MyUIManager::Instance()) {
        if (IsGemLevel()) {
            ui->OpenGemPanel();
        } else {
            ui->OpenSuccessPanel();
        }
        ui->ClosePlayPanel();
    }
    if (auto* widgets = CrossPromotion::UI::UIManager::Instance()) {
        // The floating promotion gives way to the sidebar while the win screen is up.
        widgets->SetCPTypeVisibility(CrossPromotionShowType::FLOAT, false);
        widgets->SetCPTypeVisibility(CrossPromotionShowType::SIDEBAR, true);
    }
}
