#pragma once
// One slot of the shop: a ball skin (object "Skin1" .. "Skin9") or a trail ("BallTrail0" ..
// "BallTrail3"). Ownership and choice live in the preference store under the object's name
// followed by "isUnlock" and "isUsing"; the balls read the same keys. The slot shows them
// again each time it is enabled.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class BallSkinShopGroup;

class BallSkinButton : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BallSkinButton";
    static constexpr int kUnlockClip = 19;
    static constexpr float kPulseScale = 1.15f;
    static constexpr float kPulseHalfSeconds = 0.5f;

    engine::Handle<BallSkinShopGroup> _ballSkinShopGroup;  // on the parent (skin slots)
    engine::Handle<engine::GameObject> selectedBox;        // frame of the chosen slot
    engine::Handle<engine::Image> ballImage;               // the skin picture
    engine::Handle<engine::GameObject> bgImage;            // background, shown when owned
    engine::Handle<engine::GameObject> lightBg;            // the raffle's highlight
    engine::Handle<engine::Button> _button;
    int siblingIndex = 0;  // position among the siblings: the entry of the skin list
    bool isTrail = false;  // editor value: a trail slot

    // Shows ownership, choice and (skin slots) the skin's picture.
    void Initialize();
    // Not chosen (stored) and unframed.
    void Unselected();
    // Chooses this slot alone among its siblings and tells the balls.
    void Click();
    // Won in the raffle: owned, chosen, with a little pulse.
    void UnlockSelf();
    void LightBgSwitch(bool on);

    std::string UnlockKey() const { return name() + "isUnlock"; }
    std::string UsingKey() const { return name() + "isUsing"; }

    void Awake() override;
    void OnEnable() override;

  private:
    void ShowOwned(bool owned) const;
    void ShowPicture() const;
    void ClearSiblings() const;
    void Pulse();
};
