#pragma once
// STAND-IN until the gem wallet and coin fly-in are built (they replace this file and its
// .cpp). It offers the one operation the running level uses, AddCoin, and keeps the balance
// in "SavedGemNum" as the wallet does, without the counter or the flying coins.
#include <string_view>

#include "platform/engine/Component.h"

class CoinTweenPanel : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CoinTweenPanel";

    // Changes the balance by `addCoinNum` (negative spends).
    void AddCoin(int addCoinNum);
};
