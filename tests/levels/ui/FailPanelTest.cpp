// The failure panel: the failed level reported, the backdrop darkened before the effect plays,
// and a retry that shows the pending result panel or rebuilds, then closes.
#include "levels/ui/FailPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/TagIDs.h"
#include "levels/ui/MyUIManager.h"
#include "levels/ui/SuccessPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

class FailPanelTest : public LevelRoadTest {
  protected:
    FailPanelTest() { enginetest::AnalyticsStandIns::StartRavo(*runtime); }
};

TEST_F(FailPanelTest, OpeningReportsTheLevelAndPlaysTheEffectOnceTheBackdropIsDark) {
    engine::PlayerPrefs::SetInt(TagIDs::SavedLevelNum, 6);
    GameObject* ui = Make("MyUIManager");
    // The manager's object stays inactive until both panels are below it, so its start-up sees the
    // complete tree.
    ui->SetActive(false);
    GameObject* object = Make("FailPanel");
    object->SetParent(ui);
    object->SetActive(false);
    auto* backdrop = object->AddComponent<engine::Image>();
    auto* effect = Make("Fx")->AddComponent<engine::ParticleSystem>();
    // Stopping the effect first means that a later isPlaying can only come from the panel.
    effect->Stop();
    object->AddComponent<FailPanel>()->fx = effect;
    GameObject* result = Make("SuccessPanel");
    result->SetParent(ui);
    result->SetActive(false);
    result->AddComponent<SuccessPanel>();
    auto* manager = ui->AddComponent<MyUIManager>();
    ui->SetActive(true);

    manager->OpenPanel<FailPanel>();
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "当前关卡：6"));
    const auto events = java.tracking.LevelReports();
    EXPECT_NE(std::find(events.begin(), events.end(), "fail:6"), events.end());
    // The checks at 0.3 s and 0.6 s enclose the end of the darkening: no effect before it, effect
    // and final alpha of two thirds after it.
    Seconds(0.3f);
    EXPECT_FALSE(effect->isPlaying());
    Seconds(0.3f);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_NEAR(backdrop->color().a, 0.6666667f, 1e-4f);
    EXPECT_FLOAT_EQ(backdrop->color().r, 0.0f);

    manager->successPanel = result;
    // With the flag set, Retry takes the branch that shows the waiting result panel. The failure
    // panel must close as well, or both would stay open together.
    manager->_isShowSuccessPanel = true;
    manager->GetPanel<FailPanel>().Retry();
    EXPECT_TRUE(result->activeSelf());
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
}  // namespace leveltest
