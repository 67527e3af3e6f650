/*
 * Sells skins by raffle: a click on the button draws a locked skin, pays and stores the win in one
 * transaction, and the light-ups that follow are display only. Raffle schedules them with timed
 * calls, ending with UnlockSkin, which puts the skin on, and a refresh of the button. While these
 * run, raffling_ blocks a second purchase and raffleWinner_ keeps the stored winner looking
 * locked. The price, the balance and ownership are read from the preference store whenever they
 * are needed.
 */
#include "levels/ui/BallSkinShopGroup.h"

#include <string>

#include "core/MyEventCenter.h"
#include "core/SFXManager.h"
#include "core/SaturatingInt.h"
#include "core/TagIDs.h"
#include "levels/LevelAnalytics.h"
#include "levels/ui/BallSkinButton.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace {

constexpr const char* kLightRandomSkin = "LightRandomSkin";
constexpr const char* kUnlockSkin = "UnlockSkin";
constexpr const char* kInitializeRaffleButton = "InitializeRaffleButton";

// Builds the same key as BallSkinButton::UnlockKey for an object named Skin1 to Skin9, so the
// slots must keep those names.
bool SkinOwned(int skin) {
    return engine::PlayerPrefs::GetInt("Skin" + std::to_string(skin) + "isUnlock", 0) == 1;
}

}  // namespace

// Three raffles bought give 200 + 200 * 3 = 800; the saturating arithmetic keeps a huge count from
// overflowing.
int BallSkinShopGroup::Price() {
    return SaturatingInt::Add(
        kBasePrice, SaturatingInt::Multiply(
                        kPriceStep, engine::PlayerPrefs::GetInt(TagIDs::WatchADToGetGemTimes, 0)));
}

int BallSkinShopGroup::UnlockedSkins() {
    int unlocked = 0;
    for (int skin = 1; skin <= kSkinCount; ++skin) {
        unlocked += SkinOwned(skin) ? 1 : 0;
    }
    return unlocked;
}

void BallSkinShopGroup::Awake() {
    if (engine::Button* button = unlockRandomlyButton.get()) {
        button->onClick().AddListener(
            engine::Delegate<void()>::Bind(this, &BallSkinShopGroup::UnlockRandomlyBallSkin));
        unlockGemNumText = button->GetComponentInChildren<engine::Text>(true);
    }
    MyEventCenter::AddListener(MyEventType::InitializeRaffleButton, this,
                               &BallSkinShopGroup::InitializeRaffleButton);
    listening_ = true;
}

void BallSkinShopGroup::OnEnable() {
    InitializeRaffleButton();
}

void BallSkinShopGroup::OnDestroy() {
    if (listening_) {
        listening_ = false;
        MyEventCenter::RemoveListener(MyEventType::InitializeRaffleButton, this,
                                      &BallSkinShopGroup::InitializeRaffleButton);
    }
}

void BallSkinShopGroup::InitializeRaffleButton() {
    const int price = Price();
    if (engine::Text* label = unlockGemNumText.get()) {
        label->setText(std::to_string(price));
    }
    engine::Button* button = unlockRandomlyButton.get();
    const int balance = engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
    bool affordable = true;
    if (balance < price) {
        affordable = false;
        engine::Debug::Log("金币不足");
        engine::Debug::Log("已有金币：" + std::to_string(balance));
    }
    // Compares the owned skins out of kSkinCount with the list's length, so the list needs one
    // entry per skin; without skin data it counts as not all owned.
    const bool allOwned =
        ballSkinInfo && UnlockedSkins() == static_cast<int>(ballSkinInfo->ballSkinList.size());
    // Reopening the panel (or the ad gems) during a raffle must not let a second raffle be paid
    // for before the first has handed out its skin.
    if (button) {
        button->setInteractable(affordable && !allOwned && !raffling_);
    }
}

void BallSkinShopGroup::UnlockRandomlyBallSkin() {
    MyUIManager* ui = MyUIManager::Instance();
    CoinTweenPanel* wallet = ui ? ui->coinTweenPanel.get() : nullptr;
    if (!wallet) {
        // Without the gem counter the price cannot be taken: no free skins.
        engine::Debug::LogError("BallSkinShopGroup: no gem counter to pay the raffle with");
        return;
    }
    // The price, the count of raffles and the skin the raffle lands on are stored in one
    // step at the purchase: a game closed during the light-ups owns the skin it paid for.
    const int price = Price();
    // Drawn before the transaction, because the draw goes by the owned keys and the purchase marks
    // the winner as owned. Slot 4, for example, is stored as Skin5.
    const int winner = GetRandomChild();
    engine::PlayerPrefs::Transaction([&] {
        wallet->AddCoin(-price);
        engine::PlayerPrefs::SetInt(
            TagIDs::WatchADToGetGemTimes,
            SaturatingInt::Add(engine::PlayerPrefs::GetInt(TagIDs::WatchADToGetGemTimes, 0), 1));
        engine::PlayerPrefs::SetInt("Skin" + std::to_string(winner + 1) + "isUnlock", 1);
    });
    // Set after the draw: from here Locked accepts this slot although its key already says owned.
    raffleWinner_ = winner;
    if (engine::Button* button = unlockRandomlyButton.get()) {
        button->setInteractable(false);
    }
    Raffle();
    LevelAnalytics::SendNamed("click_gemunlockskin");
}

void BallSkinShopGroup::Raffle() {
    raffling_ = true;
    const auto lightUp = [this] { LightRandomSkin(); };
    for (int i = 0; i < kSteadyLightUps; ++i) {
        Invoke(kLightRandomSkin, static_cast<float>(i) / 10.0f, lightUp);
    }
    // Steps 10 to 13 fall at 1.00, 1.21, 1.44 and 1.69 s, so the gaps widen and the light slows
    // down.
    for (int i = kSteadyLightUps; i < kLastLightUp; ++i) {
        Invoke(kLightRandomSkin, static_cast<float>(i * i) / 100.0f, lightUp);
    }
    // The last light-up shows the skin already won.
    Invoke(kLightRandomSkin, static_cast<float>(kLastLightUp * kLastLightUp) / 100.0f, [this] {
        if (raffleWinner_) {
            // The earlier light-ups left their own draws in randomSkinIndex, and UnlockSkin awards
            // the slot found there.
            randomSkinIndex = *raffleWinner_;
            LightSkin(*raffleWinner_);
        } else {
            LightRandomSkin();
        }
    });
    // The same delay as the last light-up, scheduled after it: equal due times run in
    // scheduling order, so the skin won is the one lit last, and the button comes back after.
    const float end = static_cast<float>(kLastLightUp * kLastLightUp) / 100.0f;
    // Clears raffling_, without which the refresh after it would keep the button off.
    Invoke(kUnlockSkin, end, [this] { UnlockSkin(); });
    Invoke(kInitializeRaffleButton, end, [this] { InitializeRaffleButton(); });
}

BallSkinButton* BallSkinShopGroup::Slot(int index) const {
    if (index < 0 || index >= transform().childCount()) {
        return nullptr;
    }
    return transform().GetChild(index)->gameObject().GetComponent<BallSkinButton>();
}

void BallSkinShopGroup::LightRandomSkin() {
    LightSkin(GetRandomChild());
}

void BallSkinShopGroup::LightSkin(int slot) {
    // All highlights go off first, so at most one slot is lit after the call.
    for (int i = 0; i < transform().childCount(); ++i) {
        if (BallSkinButton* other = Slot(i)) {
            other->LightBgSwitch(false);
        }
    }
    if (BallSkinButton* lit = Slot(slot)) {
        lit->LightBgSwitch(true);
    }
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlayClip(kLightUpClip);
    }
}

int BallSkinShopGroup::GetRandomChild() {
    // Draws until a locked slot turns up; with one locked skin left of nine that takes about nine
    // draws on average. If none turns up, slot 0 is returned and randomSkinIndex keeps its old
    // value.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const int slot = engine::Random::Range(0, kSkinCount);
        if (Locked(slot)) {
            randomSkinIndex = slot;
            return slot;
        }
    }
    return 0;
}

bool BallSkinShopGroup::Locked(int slot) const {
    // An empty raffleWinner_ equals no slot, so outside a raffle the stored key alone decides.
    return slot == raffleWinner_ || !SkinOwned(slot + 1);
}

void BallSkinShopGroup::UnlockSkin() {
    // Both are reset before the slot is dressed, so code reached through UnlockSelf sees the
    // raffle as over.
    raffling_ = false;
    raffleWinner_.reset();
    if (BallSkinButton* won = Slot(randomSkinIndex)) {
        won->UnlockSelf();
    } else {
        engine::Debug::LogErrorf("BallSkinShopGroup: no skin slot {} to unlock", randomSkinIndex);
    }
}

void BallSkinShopGroup::ClearAllSelectedBox() const {
    for (int i = 0; i < transform().childCount(); ++i) {
        if (BallSkinButton* slot = Slot(i)) {
            // Also stores 0 in each slot's in-use key, so the caller must set the new choice
            // afterwards.
            slot->Unselected();
        }
    }
}
