#pragma once
// The gem balance in the park ("SavedGemNum", shared with the levels, never negative). It is set
// up when the park's objects are created, before any gem can be credited, and the park's gem
// counter (CoinTweenPanel with isPlayground) credits through it. One per park.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class DiamondManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "DiamondManager";

    static DiamondManager* Instance() { return instance_.get(); }

    int diamondNum = 0;

    int DiamondNum() const { return diamondNum; }
    // Stores (a negative value as 0) and saves the balance.
    void SetDiamondNum(int value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Credit(int gems) { SetDiamondNum(diamondNum + gems); }

    static inline engine::Handle<DiamondManager> instance_;
};
