// The park played end to end, as the headless runner plays it: from a fresh store (only the
// level number set to 8) level 8 is won and its result panel's park button leads to the park
// with the balls brought home; the avatar, walked by joystick drags of a touch script, sells
// them at the shop and pays the first row of attractions, and the next row goes on sale; the
// construction site starts; visitors walk to the open attractions along routes that go round
// every attraction's ground area, stay and leave. The game closes, and a second run with the
// same store and the wall clock two hours on finds the attraction built and the gems ripe, and
// collects them.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/MyEventCenter.h"
#include "core/TagIDs.h"
#include "park/DiamondProgress.h"
#include "park/PlayerMoveTips.h"
#include "park/TouristAIBehaviour.h"
#include "platform/engine/FakeWallClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/ScopedWallClock.h"
#include "platform/engine/World.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "tests/park/ParkTest.h"
#include "tests/support/AnalyticsStandIns.h"
#include "tests/support/GameTypes.h"

namespace parktest {
namespace {

using engine::PlayerPrefs;

// Every frame of both runs lasts this long, so a frame count times kFrame is game time: 3600
// frames make 60 seconds.
constexpr float kFrame = 1.0f / 60.0f;

std::string Script(const std::string& name) {
    return std::string(GAME_ASSETS_DIR) + "/touch/" + name;
}

// An attraction's ground area as the path graph was scanned with it, in the x-z plane.
struct Area {
    std::string attraction;
    float minX, maxX, minZ, maxZ;

    // A positive margin shrinks the rectangle on all four sides, so a point that merely touches or
    // grazes an edge counts as outside. With x from 0 to 2 and a margin of 0.05, only 0.05 < x <
    // 1.95 can match. Height is ignored.
    bool Contains(engine::Vector3 p, float margin) const {
        return p.x > minX + margin && p.x < maxX - margin && p.z > minZ + margin &&
               p.z < maxZ - margin;
    }
};

// Holds what must outlive a single run: the store, the wall clock, the log and the tallies belong
// to the fixture, while each run gets a runtime of its own from Start.
class ParkEndToEndTest : public ::testing::Test {
  protected:
    ParkEndToEndTest() {
        enginetest::RegisterGameTypes();
        ParkTest::ResetShared();
        // The members are built before this body runs, so the fake clock is already installed
        // here. The fixed start keeps time differences independent of the day the test runs.
        clock->SetLocal({2024, 6, 1, 12, 0, 0});
    }
    ~ParkEndToEndTest() override { ParkTest::ResetShared(); }

    std::unique_ptr<engine::Runtime> Start() {
        // Game state held in statics survives the destruction of a runtime within one process, so
        // it is cleared here to make the second run begin as a new process would, with only the
        // store carried over.
        ParkTest::ResetShared();
        engine::RuntimeOptions options;
        options.assetsDir = GAME_ASSETS_DIR;
        options.preferences = store;
        auto runtime = std::make_unique<engine::Runtime>(options);
        runtime->scenes().LoadBuildSettings();
        // The handler keeps a pointer to the fixture, so the runtime must be destroyed before the
        // fixture is. It records the order of scenes and the frame at which the park opened, from
        // which RunUntil measures.
        runtime->scenes().sceneLoaded += [this](engine::Scene& scene, engine::LoadSceneMode) {
            opened.push_back(scene.name());
            if (scene.name() == "AmusementPark") {
                parkOpenedAt = frames;
                ReadAreas();
            }
        };
        return runtime;
    }
    // One frame of the game, with the wall clock running along.
    void Step(engine::Runtime& runtime) {
        runtime.Step(kFrame);
        ++frames;
        // The clock takes whole milliseconds but a frame lasts about 16.67, so the remainder is
        // carried over: three frames advance it by 16, 17 and 17, together 50. Dropping the
        // fractions would lose about 40 milliseconds a second and let the wall clock fall behind
        // the game.
        clockCarry += kFrame * 1000.0;
        const auto whole = static_cast<long long>(clockCarry);
        clock->Advance(std::chrono::milliseconds(whole));
        clockCarry -= static_cast<double>(whole);
        WatchVisitors();
    }
    // Time spent before the park opens does not count towards parkSeconds. The ASSERT leaves only
    // this function, not the calling test, and its limit of 18000 frames spans both runs because
    // frames is never set back.
    void RunUntil(engine::Runtime& runtime, double parkSeconds) {
        while (parkOpenedAt < 0 || (frames - parkOpenedAt) * kFrame < parkSeconds) {
            Step(runtime);
            ASSERT_LT(frames, 60 * 300) << "the park never opened";
        }
    }

    // Each child of the Footprints root must carry a BoxCollider and a name of at least four
    // letters. The rectangle is the child's position plus and minus half the box size; neither a
    // collider offset nor a scale is taken into account.
    void ReadAreas() {
        areas.clear();
        engine::Runtime::Current().ForEachRoot([this](engine::GameObject& root) {
            if (root.name() != "Footprints") {
                return;
            }
            for (const auto& child : root.children()) {
                const auto* box = child->GetComponent<engine::BoxCollider>();
                const engine::Vector3 c = child->transform().position();
                const engine::Vector3 half = box->size() * 0.5f;
                std::string name = child->name();
                // Cuts the last four letters, so "CarouselArea" becomes "Carousel".
                name.resize(name.size() - 4);  // "<attraction>Area"
                areas.push_back({name, c.x - half.x, c.x + half.x, c.z - half.z, c.z + half.z});
            }
        });
    }
    // Every visitor's body stays out of every attraction's ground area, and its visit is noted.
    void WatchVisitors() {
        // Runs after every frame, so the two counters count visitors per frame rather than events:
        // a visitor who spends ten frames inside one area adds ten to walksThroughAreas. Before
        // the park has opened, areas is empty and nothing can be counted.
        for (TouristAIBehaviour* visitor : engine::FindObjectsOfType<TouristAIBehaviour>()) {
            const engine::GameObject* body = visitor->movementTrans.get();
            if (!body) {
                continue;
            }
            const engine::Vector3 at = body->transform().position();
            for (const Area& area : areas) {
                if (area.Contains(at, 0.05f)) {
                    ++walksThroughAreas;
                }
            }
            // The sets are keyed by attraction, not by visitor. An attraction enters left only if
            // some visitor was seen inside it earlier, so a visitor heading for the exit without
            // such a stay is not taken as proof of a visit.
            const auto state = visitor->touristAIState;
            if (state == TouristAIState::InBuilding) {
                entered.insert(visitor->targetName);
            } else if (state == TouristAIState::MoveToExit && entered.count(visitor->targetName)) {
                left.insert(visitor->targetName);
            } else if (state == TouristAIState::Out) {
                ++outAtExit;
            }
        }
    }

    engine::LogCapture log;
    enginetest::AnalyticsStandIns java;  // the start-up scene's analytics bridges call Java
    std::shared_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>();
    // Must stay below clock, since members are initialised in declaration order and this one reads
    // it.
    engine::ScopedWallClock installed{clock};
    double clockCarry = 0.0;
    long frames = 0;
    // Stays at -1 until the park scene loads, which tells RunUntil to keep stepping.
    long parkOpenedAt = -1;
    std::vector<std::string> opened;
    std::vector<Area> areas;
    int walksThroughAreas = 0;
    std::set<std::string> entered;
    std::set<std::string> left;
    int outAtExit = 0;
};

// Each run sits in its own block so that the first runtime is destroyed before the second is
// created; the two share only the fixture's members.
TEST_F(ParkEndToEndTest, AFirstVisitThenAReturnTwoHoursLater) {
    int ballsBroughtHome = 0;
    {
        auto runtime = Start();
        PlayerPrefs::SetInt(TagIDs::SavedLevelNum, 8);
        PlayerPrefs::SetInt(TagIDs::NormalLevelNum, 8);
        engine::TouchScriptPlayer level(engine::TouchScript::Load(Script("level08_to_park.json")));
        engine::TouchScriptPlayer park(engine::TouchScript::Load(Script("park_demo.json")));
        // Added beside the handler from Start. Each script starts when its scene loads, so the
        // length of the scenes before it does not shift its touches. The ball count must be taken
        // at this moment, because the park script later sells the balls down to zero.
        runtime->scenes().sceneLoaded += [&](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() == "MyMainScene") {
                level.Play();
            } else if (scene.name() == "AmusementPark") {
                ballsBroughtHome = PlayerPrefs::GetInt(TagIDs::AllBallNum, 0);
                park.Play();
            }
        };
        runtime->scenes().OpenNow("GameStart");
        RunUntil(*runtime, 60.0);
        EXPECT_TRUE(level.errors().empty());
        EXPECT_TRUE(park.errors().empty());

        EXPECT_EQ(opened, (std::vector<std::string>{"GameStart", "MyMainScene", "SceneSwitcher",
                                                    "AmusementPark"}));
        // Fewer than 10 balls could not pay 5 + 5 for the first row, so the checks below would
        // mean nothing. With 14 balls, 14 money comes in and 4 is left.
        ASSERT_GE(ballsBroughtHome, 10) << "level 8 brings its truck's balls home";
        EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::AllBallNum, -1), 0) << "every ball sold";
        EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::PlaygroundMoneyNum, -1), ballsBroughtHome - 10)
            << "one money a ball, 5 + 5 paid for the first row";
        EXPECT_EQ(PlayerPrefs::GetInt("CarouselIsUnlock"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("TeacupsIsUnlock"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("FerrisWheelIsShow"), 1) << "the next row went on sale";
        EXPECT_EQ(PlayerPrefs::GetInt("BumperCarsIsShow"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("PirateShipIsShow"), 0) << "the row after that waits";
        // The bounds admit 3539 to 3544, that is 56 to 61 seconds counted off the hour during the
        // 60 seconds in the park. The slack covers the moment at which the countdown starts and
        // its whole seconds.
        const int siteLeft = PlayerPrefs::GetInt("CoasterSiteRemainingTime", -1);
        EXPECT_GT(siteLeft, 3600 - 62) << "the construction runs";
        EXPECT_LT(siteLeft, 3600 - 55);
        EXPECT_TRUE(entered.count("Carousel")) << "visitors went into the first attraction";
        EXPECT_TRUE(left.count("Carousel")) << "and came out again";
        EXPECT_GT(outAtExit, 0) << "and walked to the exit";
        EXPECT_EQ(walksThroughAreas, 0) << "their routes go round the attractions' ground areas";
        runtime->SimulateQuit();
    }

    // 7200 seconds exceed the at most 3544 still left on the site, so the construction must be
    // over at the next start.
    clock->Advance(std::chrono::hours(2));
    // Without this, RunUntil would measure from the first run's opening and return at once.
    parkOpenedAt = -1;
    opened.clear();
    {
        auto runtime = Start();
        engine::TouchScriptPlayer park(engine::TouchScript::Load(Script("park_return.json")));
        runtime->scenes().OpenNow("AmusementPark");
        park.Play();
        // Two frames let the scene's scripts settle the time spent away before the script has had
        // time to collect anything.
        Step(*runtime);
        Step(*runtime);
        EXPECT_EQ(PlayerPrefs::GetInt("RollerCoasterIsUnlock"), 1) << "built while away";
        EXPECT_EQ(engine::Find("CoasterSite"), nullptr);
        ASSERT_NE(engine::Find("RollerCoaster"), nullptr);
        for (const char* name : {"GemSpot1", "GemSpot2"}) {
            const engine::GameObject* spot = engine::Find(name);
            ASSERT_NE(spot, nullptr);
            EXPECT_TRUE(spot->GetComponent<DiamondProgress>()->IsRipe()) << name;
        }
        // Comparing with the amount held before makes the check independent of gems earned in the
        // first run.
        const int gemsBefore = PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
        // Measured from the opening of the park, so the two frames already stepped are part of the
        // 16 seconds.
        RunUntil(*runtime, 16.0);
        EXPECT_TRUE(park.errors().empty());
        EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0), gemsBefore + 10)
            << "the first gem spot's harvest";
        EXPECT_FALSE(engine::Find("GemSpot1")->GetComponent<DiamondProgress>()->IsRipe());
        runtime->SimulateQuit();
    }
    // The log has been capturing since the fixture was built, so one warning or anything more
    // severe in either run fails the test.
    for (const auto& line : log.lines()) {
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    }
}

}  // namespace
}  // namespace parktest
