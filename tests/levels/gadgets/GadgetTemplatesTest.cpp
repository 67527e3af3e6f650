// The gadget templates the levels are built from: every file of the folder loads and comes to
// life in a level without an error, and every kind of gadget has its template.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "levels/gadgets/ChainPlankCtrl.h"
#include "levels/gadgets/DoorButton.h"
#include "levels/gadgets/DoorCollider.h"
#include "levels/gadgets/DoublingDoorController.h"
#include "levels/gadgets/DrillMove.h"
#include "levels/gadgets/FanRotate.h"
#include "levels/gadgets/Hole.h"
#include "levels/gadgets/HoleStart.h"
#include "levels/gadgets/MyBomb.h"
#include "levels/gadgets/MyFan.h"
#include "levels/gadgets/MyJoint.h"
#include "levels/gadgets/MyKey.h"
#include "levels/gadgets/MyRotate.h"
#include "levels/gadgets/MyRotatingMill.h"
#include "levels/gadgets/MySpikles.h"
#include "levels/gadgets/Pin.h"
#include "levels/gadgets/Plank.h"
#include "levels/gadgets/Rotating.h"
#include "levels/gadgets/SmallDrillCtrl.h"
#include "levels/gadgets/Teleport.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"
#include "platform/physics/FixedJoint2D.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// These tests work on the shipped asset files, not on objects built in code. The folder is listed
// to get the template names; one test instantiates all of them in a single level and collects
// logged errors, and another checks a table of expected kinds against the files and the components
// they carry. A last test puts weight on the breakable chains and watches them fail. A new gadget
// kind needs a row in the table, while a new template file is picked up by the listing.
constexpr const char* kFolder = "Gadgets";

template <class T>
bool Carries(const GameObject& gadget) {
    // The flag includes inactive children, since some gadgets keep parts hidden until they are
    // needed.
    return gadget.GetComponentInChildren<T>(true) != nullptr;
}

// The name is both the file's stem and the template's name; the predicate says which components
// must be found somewhere in it. Gadgets made of two cooperating parts test for both.
struct Kind {
    const char* name;
    std::function<bool(const GameObject&)> carries;
};

const std::vector<Kind>& Kinds() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const std::vector<Kind> kinds = {
        {"Fan", [](const GameObject& g) { return Carries<MyFan>(g) && Carries<FanRotate>(g); }},
        {"Hole", Carries<Hole>},
        {"ChasingHole",
         [](const GameObject& g) { return Carries<Hole>(g) && Carries<HoleStart>(g); }},
        {"TeleportPair", Carries<Teleport>},
        {"MultiplyingGate",
         [](const GameObject& g) {
             return Carries<DoublingDoorController>(g) && Carries<DoorCollider>(g);
         }},
        {"Plank", Carries<Plank>},
        {"ChainPlank",
         [](const GameObject& g) { return Carries<ChainPlankCtrl>(g) && Carries<MyJoint>(g); }},
        {"Pin", Carries<Pin>},
        {"Joint", Carries<MyJoint>},
        {"Key", Carries<MyKey>},
        {"Bomb", Carries<MyBomb>},
        {"LoopingDrill", Carries<DrillMove>},
        {"SmallDrill", Carries<SmallDrillCtrl>},
        {"Spikes", Carries<MySpikles>},
        {"RotatingBar", Carries<Rotating>},
        {"TurningBar", Carries<MyRotate>},
        {"Mill", Carries<MyRotatingMill>},
        {"DoorButton", Carries<DoorButton>},
    };
    return kinds;
}

class GadgetTemplatesTest : public LevelRoadTest {
  protected:
    void SetUp() override {
        UseShippedAssets();
        enginetest::AnalyticsStandIns::StartRavo(*runtime);
    }

    static std::set<std::string> FilesOfTheFolder() {
        // A sorted set gives the templates the same order on each run, whatever order the file
        // system lists them in.
        std::set<std::string> names;
        const std::filesystem::path folder =
            std::filesystem::path(GAME_ASSETS_DIR) / "resources" / kFolder;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // Other files in the folder are skipped, and subfolders are not searched.
            if (entry.path().extension() == ".json") {
                names.insert(entry.path().stem().string());
            }
        }
        return names;
    }
};

TEST_F(GadgetTemplatesTest, EveryTemplateLoadsAndRunsInALevelWithoutAnError) {
    const std::set<std::string> names = FilesOfTheFolder();
    // With an empty folder the loop below would have nothing to do and the test would pass without
    // checking anything.
    ASSERT_FALSE(names.empty());
    GameObject* level = MakeLevelRoot(false);
    MakeSoundPlayer(30);
    float x = 0.0f;
    for (const std::string& name : names) {
        const GameObject* source =
            engine::Resources::LoadTemplate(std::string(kFolder) + "/" + name);
        // An assertion stops the test here, because the next line dereferences the template.
        ASSERT_NE(source, nullptr) << name;
        GameObject* gadget = engine::Instantiate(*source, &level->transform());
        ASSERT_NE(gadget, nullptr) << name;
        // The gadgets stand at x = 0, 8, 16 and so on.
        gadget->transform().setPosition({x, 0.0f, 0.0f});  // apart, so they do not meet
        x += 8.0f;
    }
    Seconds(2.0f);  // started, planks and chains shown, bodies simulating
    std::string errors;
    // All error lines are gathered into one text, so a failure shows every message at once and not
    // just the first.
    for (const engine::LogLine& line : log.lines(engine::LogLevel::Error)) {
        errors += line.text + "\n";
    }
    EXPECT_TRUE(errors.empty()) << errors;
}

TEST_F(GadgetTemplatesTest, EveryKindOfGadgetHasItsTemplate) {
    const std::set<std::string> names = FilesOfTheFolder();
    for (const Kind& kind : Kinds()) {
        ASSERT_TRUE(names.contains(kind.name)) << kind.name;
        const GameObject* source =
            engine::Resources::LoadTemplate(std::string(kFolder) + "/" + kind.name);
        ASSERT_NE(source, nullptr) << kind.name;
        // This is an expectation, not an assertion, so one run reports each kind that lacks its
        // component.
        EXPECT_TRUE(kind.carries(*source)) << kind.name << " lacks its gadget";
    }
}

// The welds of the breakable links are tuned: strong enough for what they hold, too weak for a
// pile of balls.
TEST_F(GadgetTemplatesTest, BreakableLinksHoldTheirOwnLoadAndGiveWayUnderAPileOfBalls) {
    MakeSoundPlayer(30);
    float x = 0.0f;  // each chain far from the balls of the one before
    for (const char* name : {"Joint", "ChainPlank"}) {
        const GameObject* source =
            engine::Resources::LoadTemplate(std::string(kFolder) + "/" + name);
        ASSERT_NE(source, nullptr) << name;
        // A handle, not a plain pointer, because the chain may be destroyed while time passes, and
        // the handle then tests false.
        const engine::Handle<GameObject> chain = engine::Instantiate(*source);
        chain->transform().setPosition({x, 0.0f, 0.0f});
        // Welds on inactive pieces count too: a chained plank appears only a moment after its
        // chain, and the total must not change just because it is shown.
        const std::size_t welds = chain->GetComponentsInChildren<engine::FixedJoint2D>(true).size();
        Seconds(1.5f);
        ASSERT_TRUE(chain) << name;
        EXPECT_EQ(chain->GetComponentsInChildren<engine::FixedJoint2D>(true).size(), welds)
            << name << " holds on its own";
        // Fourteen balls drop in a slanting column: x runs from 0.6 left to 0.5 right of the chain
        // over twelve balls, and the last two start again at the left. Heights go from 1.0 to 6.2
        // in steps of 0.4, so the balls land one after another.
        for (int i = 0; i < 14; ++i) {
            MakeBall(
                {x - 0.6f + 0.1f * static_cast<float>(i % 12), 1.0f + 0.4f * static_cast<float>(i)},
                true);
        }
        Seconds(4.0f);
        int standing = 0;  // pieces neither gone nor shrunk away
        for (int i = 0; i < chain->transform().childCount(); ++i) {
            // Destroyed pieces are no longer children, so the loop does not meet them; a piece
            // still there counts as gone once its scale is 0.01 or less.
            standing += chain->transform().GetChild(i)->localScale().x > 0.01f ? 1 : 0;
        }
        EXPECT_EQ(standing, 0) << name << " gave way and shrank away";
        engine::DestroyImmediate(*chain);
        // The balls are not removed, so the next chain is set 20 units away from them.
        x += 20.0f;
    }
}

}  // namespace
}  // namespace leveltest
