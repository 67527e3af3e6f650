/*
 * Checks how a panel opens, closes and animates parts in, calling Open and Close through a base
 * reference. The close action and the subclass's own Close step write to one shared log, so a
 * single vector comparison proves both which steps ran and in what order. Animations are sampled
 * by advancing frames or seconds.
 */
#include "core/PanelBase.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "tests/support/EngineTest.h"

namespace {

// A panel that adds its own step to Close, as the level panels do.
struct CountingPanel : PanelBase {
    std::vector<std::string>* log = nullptr;
    void Close() override {
        // The base runs first, so the action's entry comes before this one, and an action that
        // throws skips this entry.
        PanelBase::Close();
        log->push_back("panel closed");
    }
};

class PanelBaseTest : public enginetest::EngineTest {
  protected:
    std::vector<std::string> log;
    // Built with the fixture, before SetUp sets its log pointer; Close must not run until then.
    CountingPanel* panel = Make("Panel")->AddComponent<CountingPanel>();

    void SetUp() override { panel->log = &log; }
    PanelBase& Base() { return *panel; }
};

TEST_F(PanelBaseTest, TheCloseActionRunsOnlyOnTheFirstCloseAfterTheObjectIsHidden) {
    panel->closeAction = [&] {
        log.push_back(panel->gameObject().activeSelf() ? "action (shown)" : "action (hidden)");
    };
    Base().Close();
    Base().Open();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    Base().Close();
    EXPECT_EQ(log, (std::vector<std::string>{"action (hidden)", "panel closed", "panel closed"}));
}

TEST_F(PanelBaseTest, AnActionSetWhileTheActionRunsIsClearedWithIt) {
    panel->closeAction = [&] {
        log.push_back("first");
        // The base clears the action after it has run, so this replacement is wiped too and the
        // second Close finds nothing to call.
        panel->closeAction = [&] { log.push_back("second"); };
    };
    Base().Close();
    Base().Close();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "panel closed", "panel closed"}));
}

TEST_F(PanelBaseTest, AFailingActionIsStillClearedAndTheNextCloseWorks) {
    int runs = 0;
    panel->closeAction = [&] {
        ++runs;
        throw std::runtime_error("bad action");
    };
    EXPECT_THROW(Base().Close(), std::runtime_error);
    Base().Open();
    Base().Close();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(PanelBaseTest, ShowPopsAnInactiveTransformInWithAnOvershootAndRestartsFromZero) {
    engine::GameObject* button = Make("Button");
    button->SetActive(false);
    engine::Transform& t = button->transform();
    panel->Show(t);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(t.localScale(), engine::Vector3::zero());
    float largest = 0.0f;
    // Sampled frame by frame because the peak passes midway; the scale ends at exactly one, which
    // would hide it.
    for (int frame = 0; frame < 33; ++frame) {
        Frames(1);
        largest = std::max(largest, t.localScale().x);
    }
    EXPECT_GT(largest, 1.05f) << "out-back overshoots before settling";
    EXPECT_EQ(t.localScale(), engine::Vector3::one());

    panel->Show(t);
    EXPECT_EQ(t.localScale(), engine::Vector3::zero());
    Seconds(0.1f);
    EXPECT_LT(t.localScale().x, 1.0f);
}

TEST_F(PanelBaseTest, ShowBackAlwaysStartsFromTransparentBlack) {
    auto* back = Make("Back")->AddComponent<engine::Image>();
    // Opaque and coloured, so the next check proves that all four channels are reset, not just
    // alpha.
    back->setColor({1.0f, 0.5f, 0.2f, 1.0f});
    panel->ShowBack(*back);
    EXPECT_EQ(back->color(), engine::Color(0, 0, 0, 0));
    Seconds(0.15f);
    EXPECT_GT(back->color().a, 0.4f) << "the default curve is ahead of linear";
    Seconds(0.2f);
    EXPECT_EQ(back->color(), engine::Color(0, 0, 0, 0.8f));
}

}  // namespace
