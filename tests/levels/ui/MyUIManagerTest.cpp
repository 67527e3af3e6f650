// The panel manager: panels found by their type through the name map (and the errors of a
// duplicate or missing name or a wrong class), the result-panel flag of Close, the gem fly-in
// toward the counter, and the canvas-group open and fade-out.
#include "levels/ui/MyUIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/PanelBase.h"
#include "core/TagIDs.h"
#include "levels/ui/CoinTween.h"
#include "levels/ui/CoinTweenPanel.h"
#include "levels/ui/SuccessPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/levels/road/LevelRoadTest.h"

// Two small panels that record their virtual calls.
class ProbePanel : public PanelBase {
  public:
    // The tests give the panel's object this same name, because the manager looks a panel type up
    // by name.
    static constexpr std::string_view kTypeName = "ProbePanel";
    // Not owned. Null means the calls are not recorded; MakeManager points it at the fixture's
    // list.
    std::vector<std::string>* calls = nullptr;
    // The base call does the real opening. The entry added after it shows that the manager went
    // through the virtual method.
    void Open() override {
        PanelBase::Open();
        if (calls) {
            calls->push_back("Open");
        }
    }
    void Close() override {
        PanelBase::Close();
        if (calls) {
            calls->push_back("Close");
        }
    }
};

// Records nothing. Placed under the name "ProbePanel", it also serves as the panel of the wrong
// class.
class OtherPanel : public PanelBase {
  public:
    static constexpr std::string_view kTypeName = "OtherPanel";
};

namespace leveltest {
namespace {

using engine::GameObject;

// Builds small managers by hand instead of loading the scene, so each test decides which panels
// and fields exist. Fields a test leaves unset stay empty, which several tests rely on.
class MyUIManagerTest : public LevelRoadTest {
  protected:
    // A manager with the given panels below it (object name, class), created now.
    MyUIManager* MakeManager(const std::vector<std::pair<std::string, bool>>& panels) {
        GameObject* holder = Make("MyUIManager");
        // The holder stays off while its children are added, so the manager wakes at the final
        // SetActive with all its panels already in place.
        holder->SetActive(false);
        for (const auto& [name, probe] : panels) {
            GameObject* object = Make(name);
            object->SetParent(holder);
            // Panels start switched off, so the tests also show that the manager finds inactive
            // children.
            object->SetActive(false);
            // The flag picks the class independently of the name: {"ProbePanel", false} puts an
            // OtherPanel under the name ProbePanel.
            if (probe) {
                object->AddComponent<ProbePanel>()->calls = &calls;
            } else {
                object->AddComponent<OtherPanel>();
            }
        }
        auto* manager = holder->AddComponent<MyUIManager>();
        holder->SetActive(true);
        return manager;
    }
    bool LoggedError(const std::string& part) const {
        const auto lines = log.lines(engine::LogLevel::Error);
        return std::any_of(lines.begin(), lines.end(), [&part](const engine::LogLine& line) {
            return line.text.find(part) != std::string::npos;
        });
    }

    // Shared by all the probe panels of a test, so its length is the total number of calls across
    // them.
    std::vector<std::string> calls;
};

TEST_F(MyUIManagerTest, APanelIsFoundByItsTypeAndOpenedAndClosedThroughItsOverrides) {
    MyUIManager* manager = MakeManager({{"ProbePanel", true}, {"OtherPanel", false}});
    EXPECT_EQ(MyUIManager::PanelMapView().size(), 2u);
    manager->OpenPanel<ProbePanel>();
    EXPECT_TRUE(manager->GetPanel<ProbePanel>().gameObject().activeSelf());
    manager->ClosePanel<ProbePanel>();
    EXPECT_EQ(calls, (std::vector<std::string>{"Open", "Close"}));
}

TEST_F(MyUIManagerTest, LookupErrorsNameThePanel) {
    MyUIManager* manager = MakeManager({{"ProbePanel", false}});
    // Written as try and catch rather than EXPECT_THROW so that the message can be checked too.
    // ADD_FAILURE is reached only when nothing was thrown.
    try {
        manager->OpenPanel<ProbePanel>();
        ADD_FAILURE() << "a panel of another class under the name";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("ProbePanel"), std::string::npos);
    }
    try {
        manager->OpenPanel<OtherPanel>();
        ADD_FAILURE() << "no panel of that name";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("OtherPanel"), std::string::npos);
    }
}

TEST_F(MyUIManagerTest, ADuplicatePanelNameIsReportedByNameAndThePanelsStayReachable) {
    MyUIManager* manager =
        MakeManager({{"ProbePanel", true}, {"ProbePanel", true}, {"OtherPanel", false}});
    EXPECT_TRUE(LoggedError("\"ProbePanel\""));
    // Three objects give two entries, because the two panels named ProbePanel share one key.
    EXPECT_EQ(MyUIManager::PanelMapView().size(), 2u);
    EXPECT_NO_THROW(manager->GetPanel<OtherPanel>());
    EXPECT_NO_THROW(manager->OpenPanel<ProbePanel>());
    // Both duplicates write to the same list, so a single "Open" proves that just one of them was
    // opened.
    EXPECT_EQ(calls, (std::vector<std::string>{"Open"}));
}

TEST_F(MyUIManagerTest, CloseShowsThePendingResultPanelOnceThenReloads) {
    GameObject* holder = Make("MyUIManager");
    holder->SetActive(false);
    GameObject* result = Make("SuccessPanel");
    result->SetParent(holder);
    result->SetActive(false);
    result->AddComponent<SuccessPanel>();
    auto* manager = holder->AddComponent<MyUIManager>();
    holder->SetActive(true);
    manager->successPanel = result;
    // Set by hand to stand for a pending result. The first Close shows the panel and clears the
    // flag, so the second Close takes the reload path.
    manager->_isShowSuccessPanel = true;
    manager->Close();
    EXPECT_TRUE(result->activeSelf());
    EXPECT_FALSE(manager->_isShowSuccessPanel);
    // Hidden again so that a second showing by the next Close would be noticed.
    result->SetActive(false);
    manager->Close();  // no level loader here: the reload finds none and does nothing
    EXPECT_FALSE(result->activeSelf());
}

TEST_F(MyUIManagerTest, TheStartOverlayIsKeptOffAndMissingPanelsAreSkipped) {
    MyUIManager* manager = MakeManager({});
    GameObject* overlay = Make("StartPanel");
    // Make leaves objects active, so the check below shows that OpenStartPanel switched the
    // overlay off.
    manager->startPanel = overlay;
    manager->OpenStartPanel();
    EXPECT_FALSE(overlay->activeSelf());
    // None of the panel fields behind these calls is set, so each call has to cope with an empty
    // one.
    EXPECT_NO_THROW({
        manager->OpenShopPanel();
        manager->OpenChestPanel();
        manager->OpenMainPanel();
        manager->CloseMainPanel();
        manager->OpenCoinPanel();
    });
}

TEST_F(MyUIManagerTest, AFadeOutNeedsACanvasGroupAndSwitchesTheObjectOffAfterIt) {
    MyUIManager* manager = MakeManager({});
    GameObject* home = Make("MainPanel");
    auto* group = home->AddComponent<engine::CanvasGroup>();
    GameObject* bare = Make("Bare");
    manager->mainPanel = home;
    manager->CloseMainPanel();
    // Has no canvas group to fade, so the call must leave the object alone; it is still active at
    // the end.
    MyUIManager::ClosePanelFadeOut(*bare);
    // The two waits bracket the fade: still active after 0.1 s, switched off by 0.25 s.
    Seconds(0.1f);
    EXPECT_TRUE(home->activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(home->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(bare->activeSelf());

    // The fade left alpha at 0, so opening must restore it as well as activate the object, or the
    // panel would be active but invisible.
    manager->OpenMainPanel();
    EXPECT_TRUE(home->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(MyUIManagerTest, ShowCoinFliesToTheCounterCreditsOnceAndRunsTheActionAtTheEnd) {
    MyUIManager* manager = MakeManager({});
    // This local owns the prefab and the counter gets only a raw pointer, so it has to live until
    // the coins have flown.
    auto coin = GameObject::CreateDetached("Coin");
    coin->AddComponent<engine::Image>();
    coin->AddComponent<CoinTween>();
    GameObject* counterObject = Make("CoinTweenPanel");
    // Kept off until the prefab is assigned, so the counter does not wake without it.
    counterObject->SetActive(false);
    auto* counter = counterObject->AddComponent<CoinTweenPanel>();
    counter->coinPrefab = coin.get();
    counterObject->SetActive(true);
    manager->coinTweenPanel = counter;
    GameObject* end = Make("GemCounter");
    // Placed away from the starting object so that the coins have a distance to cover.
    end->transform().setPosition({0.0f, 900.0f, 0.0f});
    manager->coinEndTrans = end;
    GameObject* begin = Make("Truck");

    int done = 0;
    manager->ShowCoin(*begin, 30, [&done] { ++done; });
    // At 0.6 s the 30 gems are already saved but the action has not run. By 1.6 s it has run once
    // and the balance is still 30, so later coins add nothing more.
    Seconds(0.6f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0), 30);
    EXPECT_EQ(done, 0);
    Seconds(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0), 30);
}

TEST_F(MyUIManagerTest, ShowCoinWithoutACounterStillPaysAndFinishes) {
    MyUIManager* manager = MakeManager({});
    GameObject* begin = Make("Truck");
    int done = 0;
    // With no counter there is nothing to animate: the 8 gems and the action are both due before
    // ShowCoin returns, hence no wait before the checks.
    manager->ShowCoin(*begin, 8, [&done] { ++done; });
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0), 8);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace leveltest
