#pragma once
// The wallet's balance followed by "$", kept up to date while the label is enabled.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"

class CoinDisplay : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CoinDisplay";

    engine::Handle<engine::Text> moneyText;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Show(int money);
};
