#pragma once
#include <optional>
// The skin page of the shop; its children are the nine skin slots in skin order. A skin is
// bought only by a raffle: the player pays a price that rises with every raffle bought, the
// locked skins light up one after another for 1.96 s of game time, and the last lit one is
// won and put on. The raffle button is the only guard of the price.
#include <memory>
#include <string_view>

#include "levels/ui/BallSkinInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class BallSkinButton;

class BallSkinShopGroup : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BallSkinShopGroup";
    static constexpr int kBasePrice = 200;  // gems for the first raffle
    static constexpr int kPriceStep = 200;  // more gems for each raffle bought
    static constexpr int kSkinCount = 9;    // skins 1 to 9, one per slot
    static constexpr int kMaxDraws = 9999;  // draws before giving up on finding a locked skin
    static constexpr int kLightUpClip = 18;
    static constexpr int kSteadyLightUps = 10;  // at 0, 0.1, ... 0.9 s
    static constexpr int kLastLightUp = 14;     // then at i² / 100 s up to 1.96 s

    std::shared_ptr<BallSkinInfo> ballSkinInfo;
    engine::Handle<engine::Button> unlockRandomlyButton;
    engine::Handle<engine::Text> unlockGemNumText;  // the price, inside the raffle button
    int randomSkinIndex = 0;                        // the slot of the latest draw

    // The price of the next raffle: 200, 400, 600 ... by the raffles bought.
    static int Price();

    // Shows the price; the button is interactable only when the balance covers it, a skin is
    // still locked and no raffle is running.
    void InitializeRaffleButton();
    // The raffle button: pays, counts the raffle and starts it.
    void UnlockRandomlyBallSkin();
    // Schedules the light-ups, the win and the button refresh.
    void Raffle();
    void LightRandomSkin();
    // A random locked skin's slot (stored in randomSkinIndex); slot 0 when none was found.
    int GetRandomChild();
    // Wins the skin of the last light-up.
    void UnlockSkin();
    void ClearAllSelectedBox() const;

    bool raffling() const { return raffling_; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    BallSkinButton* Slot(int index) const;
    void LightSkin(int slot);
    bool Locked(int slot) const;
    static int UnlockedSkins();

    bool listening_ = false;
    bool raffling_ = false;
    // The slot the raffle under way lands on: drawn and stored with the payment, and still
    // lit by the light-ups as if it were locked.
    std::optional<int> raffleWinner_;
};
