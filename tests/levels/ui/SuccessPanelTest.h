#pragma once
// A level scene put together by hand for the result panel: the level loader with a normal and a
// bonus template, the panel manager with both result panels, the gem counter, the home screen
// and the chest room, an ad network and the main-thread reward queue.
#include <string>

#include "levels/ui/MyUIManager.h"
#include "levels/ui/SuccessPanel.h"
#include "platform/engine/GameObject.h"
#include "tests/ads/AdsTest.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {

class SuccessPanelTest : public LevelRoadTest {
  protected:
    // The level reports need a Ravo bridge that has its advertising id.
    SuccessPanelTest() { enginetest::AnalyticsStandIns::StartRavo(*runtime); }

    // Level templates "L00" (normal) and "L01" (bonus): odd levels are normal, even ones bonus.
    void BuildLevels(int savedLevel, int normalLevel);
    // The manager with its counter and panel objects; the result panels are added separately.
    void BuildManager();
    // A result panel with every widget, below the manager (its object named as the manager
    // expects), switched off.
    SuccessPanel* BuildPanel(bool gemPanel);
    // Levels, manager, both panels, network and queue, the level built.
    void BuildScene(int savedLevel, int normalLevel);
    // The finish pad's opening of the panel of the running level.
    void OpenResult(bool gemPanel);

    engine::Button* MakeButton(const std::string& name, engine::GameObject* parent);
    engine::GameObject* MakeChild(const std::string& name, engine::GameObject* parent);

    static int Gems();
    static int Saved();
    static int Normal();
    static int Sent(const std::string& name);
    // Progression events with this status and name sent to the analytics SDK.
    static int Progressions(const std::string& status, const std::string& name);
    int LevelEvents(const std::string& event) const;

    MyUIManager* ui = nullptr;
    engine::GameObject* uiObject = nullptr;
    engine::GameObject* mainPanel = nullptr;
    engine::GameObject* chestPanel = nullptr;
    CoinTweenPanel* counter = nullptr;
    SuccessPanel* normal = nullptr;
    SuccessPanel* bonus = nullptr;
    adstest::FakeNetworkManager* network = nullptr;
    std::unique_ptr<engine::GameObject> coinTemplate;
};

}  // namespace leveltest
