#pragma once
// A gem spot: a batch of gems ripens on a timer (counting on while the game is closed, see
// OfflineTimer); ripe gems wait to be collected through the collect panel, after which the spot
// starts over. Ripe, unharvested spots are counted in a shared number that the guidance arrow
// and the back button follow. The time keys use the spot's own object name.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

class CoinTweenPanel;

class DiamondProgress : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "DiamondProgress";
    static constexpr const char* LastSystemTimeKey = "LastSystemTime";
    static constexpr const char* kDiamondUITag = "DiamondUI";

    int totalTimeSeconds = 0;
    int remainingTimeSeconds = 0;
    int fakeRemainingTimeSeconds = 0;
    int diamondAmount = 0;
    engine::Handle<engine::Image> fill;
    engine::Handle<engine::GameObject> diamond;
    engine::Handle<engine::GameObject> progress;
    engine::Handle<engine::Collider> trigger;
    engine::Handle<engine::GameObject> diamondUI;
    engine::Handle<CoinTweenPanel> coinTweenPanel;
    double secondsDifference = 0.0;
    bool thisPointNeedCollectedDiamonds = false;

    // Ripe spots not yet harvested, shared by every spot of the park.
    static int needCollectedDiamondsPointNum() { return needCollectedDiamondsPointNum_; }
    static void ResetForTests() { needCollectedDiamondsPointNum_ = 0; }

    bool IsRipe() const { return remainingTimeSeconds <= 0; }
    // How many times the spot has started over: a harvest is paid only while this is unchanged.
    int harvestCount() const { return harvestCount_; }
    // Starts over after a harvest.
    void ResetProgress();
    void StopUpdateProressBar();
    // Counts the spot as ripe (true) or, once it has started over, uncounts it (false).
    void RecordCollectionPoints(bool canCollection);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    void Initialise();
    void Tick();
    void Ripen();
    void ShowFill();
    void FakeTick();

    static inline int needCollectedDiamondsPointNum_ = 0;
    int harvestCount_ = 0;
};
