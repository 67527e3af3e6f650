/*
 * Runs one visit to the chest room, from the reset in OnEnable to ClosePanel. Each accepted press
 * goes through SelectOneChest, which counts the pick, spends a key and tells the chest what it
 * holds. After the third and sixth picks the chests are locked and two timers bring up the ad and
 * thanks buttons; a finished ad leads to GetKeys, which unlocks the chests. The pick count runs on
 * through all three sets of keys, and ChooseReward depends on it. The timers are cancelled by
 * name, so the names given to Invoke and CancelInvoke must stay the same.
 */
#include "levels/ui/ChestCtrl.h"

#include <algorithm>
#include <string>

#include "ads/BaseAdsManager.h"
#include "core/SFXManager.h"
#include "core/TagIDs.h"
#include "core/VibratorManager.h"
#include "levels/LevelAnalytics.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/math/Vector3.h"
#include "platform/render/Animator.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {

// The ad button's pop-in takes 0.5 seconds: it grows to 1.2 times its full size in 0.3, then
// settles to 1 in 0.2.
constexpr float kAdButtonOvershoot = 1.2f;
constexpr float kAdButtonGrowSeconds = 0.3f;
constexpr float kAdButtonSettleSeconds = 0.2f;
// One chance in three per pick that the trail comes early.
constexpr int kTopRewardOdds = 3;

// A null owner is accepted because the ad button's tween callback passes whatever its handle still
// finds.
void SetAnimatorEnabled(const engine::Component* owner, bool on) {
    if (owner) {
        if (auto* animator = owner->GetComponent<engine::Animator>()) {
            animator->setEnabled(on);
        }
    }
}

void SwitchButton(const engine::Handle<engine::Button>& button, bool on) {
    if (engine::Button* shown = button.get()) {
        shown->gameObject().SetActive(on);
    }
}

void SetScale(const engine::Handle<engine::Button>& button, float scale) {
    if (engine::Button* shown = button.get()) {
        shown->transform().setLocalScale(engine::Vector3::one() * scale);
    }
}

}  // namespace

void ChestCtrl::OnEnable() {
    ++visit_;
    waitingForKeys_ = false;
    // Steps still pending from the last visit belong to it.
    CancelInvoke("ShowAdButton");
    CancelInvoke("ShowThanksButton");
    if (engine::GameObject* popup = topRewardPanel.get()) {
        popup->SetActive(false);
    }
    SwitchButton(exitButton, false);
    // The keys are spent and the visit counted in one step.
    const int stored = engine::PlayerPrefs::GetInt(TagIDs::OpenChestCount, 0);
    // The stored number is one ahead of the visit in progress. It goes 1, 2, 3, and a stored 3
    // falls outside the cycle and counts as 0, as does a negative value.
    _openChestCount = stored >= 0 && stored < kVisitCycle ? stored : 0;
    engine::PlayerPrefs::Transaction([this] {
        engine::PlayerPrefs::SetInt(TagIDs::GotKeyNum, 0);
        engine::PlayerPrefs::SetInt(TagIDs::OpenChestCount, _openChestCount + 1);
    });
    for (GemRewardCount& entry : gemRewardCount) {
        entry.isUsed = false;
    }
    InitializeChests();
    InitializeKeys();
    // InitializeKeys has just scaled this button to zero, so it is active but not seen until
    // ShowThanksButton grows it.
    SwitchButton(thanksButton, true);
    _haveTopReward = false;
    ShowNextTrail();
}

void ChestCtrl::OnDestroy() {
    engine::Tweens::Kill(&gameObject());
}

void ChestCtrl::ShowNextTrail() {
    if (trailSprite.empty()) {
        return;  // the pictures keep what the scene gave them
    }
    // The room's picture and the pop-up's picture come from one index, so both show the same
    // trail. Index 0 stands for trail 1.
    const auto picture = ChestButton::PictureOf(trailSprite, ChestButton::NextTrailIndex());
    for (const engine::Handle<engine::Image>* image : {&highestRewardImage, &topRewardSprite}) {
        if (engine::Image* shown = image->get()) {
            shown->setSprite(picture);
        }
    }
}

// Chests pop in one after another: chest 0 starts at once, while chest 8 starts after 1.6 seconds
// and is done at 1.8. No start scale is set here, so the tween works from the scale the chest
// already has.
void ChestCtrl::InitializeChests() {
    _selectNum = 0;
    for (std::size_t i = 0; i < chestButton.size(); ++i) {
        ChestButton* chest = chestButton[i].get();
        if (!chest) {
            continue;
        }
        engine::Tweens::Kill(&chest->gameObject());
        // The callback runs up to 1.8 seconds later, so it holds a handle and looks the chest up
        // again instead of keeping a pointer. The animator starts only once the chest has its full
        // size.
        engine::Handle<ChestButton> popped(chest);
        engine::TweenLocalScale(chest->transform(), engine::Vector3::one(), kPopInSeconds)
            .SetDelay(static_cast<float>(i) * kPopInSeconds)
            .OnComplete([popped] {
                if (const ChestButton* shown = popped.get()) {
                    if (engine::Animator* animator = shown->anim.get()) {
                        animator->setEnabled(true);
                    }
                }
            });
    }
}

// Fills the key row and hides both offer buttons, at the start of a visit and again after an ad.
// It leaves the pick count alone.
void ChestCtrl::InitializeKeys() {
    if (engine::CanvasGroup* row = keysCanvasGroup.get()) {
        engine::Tweens::Kill(&row->gameObject());  // a fade still running
        row->setAlpha(1.0f);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        engine::Image* key = keys[i].get();
        if (!key) {
            continue;
        }
        // SpendKey shrank the key itself, so the key goes back to full size at once and its slot
        // does the pop-in.
        key->transform().setLocalScale(engine::Vector3::one());
        engine::Transform* slot = key->transform().parent();
        if (!slot) {
            continue;
        }
        engine::Tweens::Kill(&slot->gameObject());
        slot->setLocalScale(engine::Vector3::zero());
        engine::TweenLocalScale(*slot, engine::Vector3::one(), kPopInSeconds)
            .SetDelay(static_cast<float>(i) * kPopInSeconds);
    }
    // ShowAdButton leaves the animator running, so it is stopped along with the tweens before the
    // button is scaled to zero for the next offer.
    if (engine::Button* ad = adButton.get()) {
        engine::Tweens::Kill(&ad->gameObject());
        SetAnimatorEnabled(ad, false);
    }
    SetScale(adButton, 0.0f);
    if (engine::Button* thanks = thanksButton.get()) {
        engine::Tweens::Kill(&thanks->gameObject());
    }
    SetScale(thanksButton, 0.0f);
}

// Bad numbers and picks past the ninth are refused before anything changes, so they cost no key.
// Between two sets of keys, presses are held back by SetChestsInteractable and not by a check
// here.
void ChestCtrl::SelectOneChest(int i) {
    if (i < 0 || i >= static_cast<int>(chestButton.size()) || !chestButton[i]) {
        engine::Debug::LogError("ChestCtrl: no chest " + std::to_string(i));
        return;
    }
    if (_selectNum >= kMaxPicks) {
        engine::Debug::LogError("ChestCtrl: every pick of this visit is made");
        return;
    }
    VibratorManager::Trigger(1);
    if (SFXManager* sounds = SFXManager::Instance()) {
        sounds->PlayClip(kPickClip);
    }
    const int spentBefore = _selectNum;
    _buttonIndex = i;
    _selectNum = spentBefore + 1;
    SpendKey(spentBefore);
    // True for 2 and 5 keys spent before, the third and sixth picks. The ninth pick brings the
    // exit button instead of another offer.
    if (spentBefore == kKeys - 1 || spentBefore == 2 * kKeys - 1) {
        OfferMoreKeys();
    }
    if (spentBefore == kMaxPicks - 1) {
        SwitchButton(exitButton, true);
    }
    // _selectNum already includes this pick, so ChooseReward gets a number from 1 to 9.
    chestButton[i]->SetRewardType(ChooseReward(_selectNum));
}

void ChestCtrl::SpendKey(int spentBefore) {
    // Keys are spent from the right.
    const std::size_t index = kKeys - 1 - spentBefore % kKeys;
    if (index < keys.size()) {
        if (engine::Image* key = keys[index].get()) {
            key->transform().setLocalScale(engine::Vector3::zero());
        }
    }
}

// The key row fades out in 0.8 seconds, before the ad button comes at 1 second; the thanks button
// follows at 3. Both waits can be cut short by GetKeys or by a new visit.
void ChestCtrl::OfferMoreKeys() {
    waitingForKeys_ = true;
    SetChestsInteractable(false);
    if (engine::CanvasGroup* row = keysCanvasGroup.get()) {
        row->setAlpha(1.0f);
        engine::TweenAlpha(*row, 0.0f, kKeysFadeSeconds);
    }
    Invoke("ShowAdButton", kAdButtonDelaySeconds, [this] { ShowAdButton(); });
    Invoke("ShowThanksButton", kThanksDelaySeconds, [this] { ShowThanksButton(); });
}

void ChestCtrl::ShowAdButton() {
    engine::Button* ad = adButton.get();
    if (!ad) {
        return;
    }
    ad->gameObject().SetActive(true);
    engine::Handle<engine::Button> shown(ad);
    engine::Sequence popIn = engine::Tweens::NewSequence();
    // With the button's object as target, the Kill in InitializeKeys stops the whole sequence,
    // including the callback that starts the animator.
    popIn.SetTarget(ad->gameObject());
    popIn
        .Append(engine::TweenLocalScale(
            ad->transform(), engine::Vector3::one() * kAdButtonOvershoot, kAdButtonGrowSeconds))
        .Append(engine::TweenLocalScale(ad->transform(), engine::Vector3::one(),
                                        kAdButtonSettleSeconds))
        .AppendCallback([shown] { SetAnimatorEnabled(shown.get(), true); });
}

ChestRewardType ChestCtrl::ChooseReward(int pick) {
    // The first of every three visits gives the trail within its first three picks; the others
    // only in their last three, after both ads.
    const bool early = _openChestCount == 0;
    const bool inWindow = early ? pick <= kKeys : pick > 2 * kKeys;
    const int lastChance = early ? kKeys : kMaxPicks;
    // The window is tested first because MayGiveTopReward changes state. On visit 0 the trail may
    // come at pick 1 or 2 and must have come by pick 3; on visits 1 and 2, picks 1 to 6 are gems
    // and pick 9 is the last chance.
    if (inWindow && MayGiveTopReward(pick, lastChance)) {
        return ChestRewardType::TopReward;
    }
    return ChestRewardType::Gem;
}

// Returning true also marks the trail as given, so call this once per pick. Over a window of three
// picks the chances are 1/3, 2/9 and 4/9, the last being all that is left.
bool ChestCtrl::MayGiveTopReward(int pick, int lastChancePick) {
    if (_haveTopReward) {
        return false;
    }
    if (pick == lastChancePick || engine::Random::Range(0, kTopRewardOdds) == 0) {
        _haveTopReward = true;
        return true;
    }
    return false;
}

void ChestCtrl::ShowThanksButton() {
    engine::Button* thanks = thanksButton.get();
    if (!thanks) {
        return;
    }
    // GetKeys switches the button off, so a second offer in the same visit has to switch it on
    // again.
    thanks->gameObject().SetActive(true);
    engine::TweenLocalScale(thanks->transform(), engine::Vector3::one(), kThanksPopSeconds);
}

void ChestCtrl::OnAdBtnClick() {
    // Copied at the press, because visit_ may have moved on by the time the ad ends.
    const int askedInVisit = visit_;
    BaseAdsManager::INSTANCE().ShowRewardAds(
        BaseAdsManager::RewardType::X5GemReward,
        BaseAdsManager::RewardCallback::Owned(*this, [this, askedInVisit] {
            // Both reports go out before the check below, so a finished ad is counted even when it
            // brings no keys.
            LevelAnalytics::SendAd(engine::AnalyticsAdAction::Show,
                                   engine::AnalyticsAdType::RewardedVideo, "OnAdBtnClick");
            engine::SocialSdk::Instance().LogAppEvent("Ad_complete");
            // Keys only for the visit that asked, while it is open and its keys are spent.
            if (askedInVisit != visit_ || !isActiveAndEnabled() || !waitingForKeys_) {
                engine::Debug::LogWarning("ChestCtrl: keys granted after the offer ended");
                return;
            }
            GetKeys();
        }));
}

// Clearing the flag first means a second finished ad for the same offer brings nothing. Picks
// continue at 4 or 7.
void ChestCtrl::GetKeys() {
    waitingForKeys_ = false;
    InitializeKeys();
    SetChestsInteractable(true);
    CancelInvoke("ShowAdButton");
    // An ad that ends within three seconds of the offer would otherwise be followed by the thanks
    // button coming back over the reopened chests.
    CancelInvoke("ShowThanksButton");
    SwitchButton(thanksButton, false);
    SwitchButton(adButton, false);
}

void ChestCtrl::SetChestsInteractable(bool on) {
    for (const engine::Handle<ChestButton>& chest : chestButton) {
        if (const ChestButton* shown = chest.get()) {
            if (engine::Button* press = shown->button.get()) {
                press->setInteractable(on);  // an opened chest's button stays disabled
            }
        }
    }
}

// Switching the room off also makes isActiveAndEnabled false, so an ad that ends later grants no
// keys.
void ChestCtrl::ClosePanel() {
    gameObject().SetActive(false);
}

int ChestCtrl::GemsLeft() const {
    return static_cast<int>(
        std::count_if(gemRewardCount.begin(), gemRewardCount.end(),
                      [](const GemRewardCount& entry) { return !entry.isUsed; }));
}
