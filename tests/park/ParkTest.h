#pragma once
// Shared fixture of the park tests: a fresh engine on the shipped assets with the park's types
// registered, the shared state of the park and of the SDK stand-ins back at its start, and
// builders for the park objects the tests put together by hand. Until the avatar exists a plain
// object tagged "Player" stands in for it.
#include <gtest/gtest.h>

#include <string>

#include "park/BallManager.h"
#include "park/BallShop.h"
#include "park/CarBall.h"
#include "park/ConstructionCtrl.h"
#include "park/DiamondManager.h"
#include "park/DiamondProgress.h"
#include "park/MoneyManager.h"
#include "park/PlaygroundDataManager.h"
#include "park/PlaygroundUI.h"
#include "park/PopPanelManager.h"
#include "park/UnlockTriggerCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"

class BuildingMananger;
class CoinTweenPanel;

namespace parktest {

class ParkTest : public enginetest::EngineTest {
  public:
    // Every shared value the park keeps between engines, back to its start.
    static void ResetShared();

  protected:
    ParkTest();
    ~ParkTest() override;
    // The game closes and starts again with the same store: a new engine, the park's shared
    // state back at its start (what a new process would have).
    void Reopen();

    // A stand-in for the avatar: a kinematic body with a small box, tagged "Player".
    engine::GameObject* MakePlayer(engine::Vector3 at);
    // Moves the avatar and lets the physics see it (two fixed steps).
    void Walk(engine::GameObject* player, engine::Vector3 to);

    // The park's managers, both pools (one-object batches) and the park's effect player with
    // six clips ("c0" ...), created in the scene's order.
    void MakeEconomy();
    // An attraction (switched off until its key is set), with its visitors' entrance.
    engine::GameObject* MakeAttraction(const std::string& name);
    // A 2 x 2 trigger standing at `at` (y = 0), switched off so that fields can be set first.
    engine::GameObject* MakeTriggerObject(const std::string& name, engine::Vector3 at);
    BallShop* MakeShop(engine::Vector3 at);
    // A pay spot for `building` with a label, a ring and a padlock, in `group` (or at the root),
    // switched on.
    UnlockTriggerCtrl* MakeSpot(const std::string& name, engine::GameObject* building, int price,
                                engine::Vector3 at, engine::GameObject* group = nullptr,
                                bool first = true, bool ad = false);
    ConstructionCtrl* MakeSite(const std::string& name, engine::GameObject* building, int seconds,
                               engine::Vector3 at);
    DiamondProgress* MakeGemSpot(const std::string& name, int seconds, int gems,
                                 engine::Vector3 at);
    // The three pop-up panels with every widget, the gem counter tagged "DiamondUI" and the
    // manager.
    void MakePanels();
    engine::Button* MakeButton(const std::string& name, engine::GameObject* parent);

    static int Balls();
    static int Money();
    static int Gems();
    static int Key(const std::string& key, int defaultValue = 0);
    // Design events sent to the analytics stand-in with this id.
    static int DesignEvents(const std::string& id);
    int OneShots(const std::string& clip) const;

    BallManager* balls = nullptr;
    CarBall* car = nullptr;
    MoneyManager* money = nullptr;
    DiamondManager* gems = nullptr;
    PlaygroundDataManager* data = nullptr;
    PlaygroundUI* ui = nullptr;
    BuildingMananger* attractions = nullptr;
    engine::Text* moneyLabel = nullptr;
    PopPanelManager* panels = nullptr;
    CoinTweenPanel* counter = nullptr;
    std::unique_ptr<engine::GameObject> coinTemplate;

    engine::LogCapture log;
};

}  // namespace parktest
