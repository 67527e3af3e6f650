/*
 * Draws one shop slot from the preference store and writes the player's choice back to it. A
 * refresh goes through Initialize, which reads the owned and in-use keys again, so the stored keys
 * and not the widgets decide what is shown. A click first has the parent group clear the whole
 * row, then stores this slot as chosen, refreshes and broadcasts the change. A raffle win stores
 * ownership first and then takes the same path as a click.
 */
#include "levels/ui/BallSkinButton.h"

#include "core/MyEventCenter.h"
#include "core/SFXManager.h"
#include "core/VibratorManager.h"
#include "levels/ui/BallSkinInfo.h"
#include "levels/ui/BallSkinShopGroup.h"
#include "levels/ui/TrailGroup.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {

// The first skin and trail 0 (no trail) are owned from the start.
constexpr const char* kFirstSkin = "Skin1";
constexpr const char* kNoTrail = "BallTrail0";

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.get()) {
        go->SetActive(on);
    }
}

}  // namespace

void BallSkinButton::Awake() {
    _button = GetComponent<engine::Button>();
    if (engine::Button* button = _button.get()) {
        button->onClick().AddListener(engine::Delegate<void()>::Bind(this, &BallSkinButton::Click));
        // Not pressable until Initialize has read the stored ownership.
        button->setInteractable(false);
    }
    if (engine::GameObject* parent = gameObject().parent()) {
        _ballSkinShopGroup = parent->GetComponent<BallSkinShopGroup>();
    }
    // Read once, so the order of the slots must match the skin list: the third child shows entry
    // 2.
    siblingIndex = transform().GetSiblingIndex();
}

void BallSkinButton::OnEnable() {
    if (name() == kFirstSkin || name() == kNoTrail) {
        engine::PlayerPrefs::SetInt(UnlockKey(), 1);
    }
    Initialize();
}

void BallSkinButton::Initialize() {
    const bool owned = engine::PlayerPrefs::GetInt(UnlockKey(), 0) == 1;
    ShowOwned(owned);
    // An unowned slot loses its stored choice here, so the in-use check below then reads 0 and
    // leaves the frame off.
    if (!owned) {
        Unselected();
    }
    if (engine::PlayerPrefs::GetInt(UsingKey(), 0) == 1) {
        SetActive(selectedBox, true);
    } else {
        Unselected();
    }
    if (!isTrail) {
        ShowPicture();
    }
}

void BallSkinButton::ShowOwned(bool owned) const {
    if (engine::Button* button = _button.get()) {
        button->setInteractable(owned);
    }
    SetActive(bgImage, owned);
    if (engine::Image* picture = ballImage.get()) {
        picture->gameObject().SetActive(owned);
    }
}

void BallSkinButton::ShowPicture() const {
    engine::Image* picture = ballImage.get();
    const BallSkinShopGroup* group = _ballSkinShopGroup.get();
    if (!picture || !group || !group->ballSkinInfo) {
        return;
    }
    if (const BallSkinInfo::BallSkinData* skin = group->ballSkinInfo->Entry(siblingIndex)) {
        picture->setSprite(skin->ballImage);
        picture->SetNativeSize();
    }
}

void BallSkinButton::Unselected() {
    engine::PlayerPrefs::SetInt(UsingKey(), 0);
    SetActive(selectedBox, false);
}

void BallSkinButton::ClearSiblings() const {
    const engine::GameObject* parent = gameObject().parent();
    if (!parent) {
        return;
    }
    if (isTrail) {
        if (const TrailGroup* trails = parent->GetComponent<TrailGroup>()) {
            trails->ClearAllSelectedBox();
        }
    } else if (const BallSkinShopGroup* skins = _ballSkinShopGroup.get()) {
        skins->ClearAllSelectedBox();
    }
}

void BallSkinButton::Click() {
    // Must come before the in-use key is written: the skin group unselects all its slots, this one
    // included, and would wipe the new choice.
    ClearSiblings();
    SetActive(selectedBox, true);
    VibratorManager::Trigger(1);
    engine::PlayerPrefs::SetInt(UsingKey(), 1);
    Initialize();
    // Sent last, so listeners that read the in-use keys find the new choice already stored.
    MyEventCenter::Broadcast(isTrail ? MyEventType::ChangeBallTrail : MyEventType::ChangeBallSkin);
}

void BallSkinButton::Pulse() {
    engine::Transform& t = transform();
    const engine::Vector3 big{kPulseScale, kPulseScale, kPulseScale};
    const engine::Vector3 normal{1.0f, 1.0f, 1.0f};
    // Two beats of two half-second steps, 1 to 1.15 and back, take 2 s and end at normal size.
    engine::Tweens::NewSequence()
        .Append(engine::TweenLocalScale(t, big, kPulseHalfSeconds))
        .Append(engine::TweenLocalScale(t, normal, kPulseHalfSeconds))
        .Append(engine::TweenLocalScale(t, big, kPulseHalfSeconds))
        .Append(engine::TweenLocalScale(t, normal, kPulseHalfSeconds))
        .SetTarget(gameObject());
}

void BallSkinButton::UnlockSelf() {
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(kUnlockClip);
    }
    Pulse();
    // Ownership has to be stored before Click, whose Initialize would otherwise drop the choice of
    // an unowned slot.
    engine::PlayerPrefs::SetInt(UnlockKey(), 1);
    engine::PlayerPrefs::SetInt(UsingKey(), 1);
    Click();
}

void BallSkinButton::LightBgSwitch(bool on) {
    SetActive(lightBg, on);
}
