#pragma once
// The gem counter of a scene: the one regular writer of the gem balance ("SavedGemNum"), a
// counter text that counts toward each new balance, and the fly-in that sends twenty coins on
// curved paths to a target and credits the amount once while they fly. In the park
// (`isPlayground`) the balance is written through the park's gem balance, which keeps it at 0 or
// above; the park registers that balance here, since the levels do not know the park.
#include <functional>
#include <string_view>
#include <vector>

#include "levels/ui/CoinTween.h"
#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

class CoinTweenPanel : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CoinTweenPanel";
    static constexpr int kCoinsPerFlyIn = 20;
    static constexpr float kCounterSeconds = 0.49f;
    static constexpr float kCreditDelaySeconds = 0.5f;
    static constexpr int kLevelLandingClip = 20;
    static constexpr int kParkLandingClip = 5;

    using GemCredit = engine::Delegate<void(int)>;

    bool isPlayground = false;                      // the park's counter
    engine::Handle<engine::GameObject> coinPrefab;  // one coin sprite with a CoinTween
    engine::Handle<engine::Text> coinNumText;       // may be absent
    engine::Handle<engine::GameObject> tweenParentTrans;
    engine::Handle<engine::GameObject> bezierControlPoint;
    std::vector<engine::Handle<CoinTween>> coinTweens;
    engine::RenderMode canvasRenderMode = engine::RenderMode::ScreenSpaceOverlay;

    // Changes the balance by `addCoinNum` (negative spends, unclamped outside the park:
    // spenders check first; clamped at 0 in the park) and counts the counter toward the new
    // balance.
    void AddCoin(int addCoinNum);
    // The park's gem balance registers its credit while it lives (and clears exactly that one
    // when it goes).
    static void SetParkWallet(GemCredit credit) { parkWallet_ = std::move(credit); }
    static void ClearParkWallet(const GemCredit& credit) {
        if (parkWallet_ == credit) {
            parkWallet_ = {};
        }
    }
    // Adds `gems` to the stored balance with no counter to show it: the scene has none, or it
    // went away while the coins flew.
    static void CreditStored(int gems);
    // Twenty coins from `startPos` to `targetTrans`; `coinAmount` is credited 0.5 s after the
    // start, and `onComplete` runs when the last (slowest) coin lands.
    void ShowCoins(engine::Vector3 startPos, const engine::Handle<engine::GameObject>& targetTrans,
                   int coinAmount, int type, std::function<void()> onComplete = nullptr,
                   float duration = 1.0f);
    // The same fly-in for gems the caller has stored already (together with what they pay
    // for, in one transaction): 0.5 s after the start the counter counts from `countFrom` to
    // the stored balance, and nothing is written.
    void ShowCreditedCoins(engine::Vector3 startPos,
                           const engine::Handle<engine::GameObject>& targetTrans, int countFrom,
                           int type, std::function<void()> onComplete = nullptr,
                           float duration = 1.0f);
    // Counts the counter from `from` to the stored balance, writing nothing.
    void CountFrom(int from);
    // `count` coins for a fly-in: idle ones first, then new ones from the template.
    std::vector<CoinTween*> GetTweenList(int count);
    // A random control point around "BezierControlPoint", spread by fly-in type.
    engine::Vector3 GetBezierPosByType(int type) const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Fly(engine::Vector3 startPos, const engine::Handle<engine::GameObject>& targetTrans,
             int type, std::function<void()> onComplete, float duration,
             std::function<void(CoinTweenPanel*)> atCredit);
    void ShowCount(int count) const;
    void CountFrom(int balance, int target);
    CoinTween* CreateCoin();
    static void PlayLandingSound();
    engine::Handle<engine::GameObject> ChildObject(std::string_view name) const;

    // Credits the park's balance and returns the stored balance after it.
    static int CreditPark(int addCoinNum);

    static inline GemCredit parkWallet_;
    bool subscribed_ = false;
};
