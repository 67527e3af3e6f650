#pragma once
// The shop's rewarded-ad button: a granted ad pays 100 gems toward the raffle and refreshes the
// raffle button, which may then become affordable.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"

class WatchADGetGem : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "WatchADGetGem";
    static constexpr int kRewardGems = 100;

    engine::Handle<engine::Button> _button;  // its own

    void WatchADAddGem();

    void Awake() override;

  private:
    void GrantGems();
};
