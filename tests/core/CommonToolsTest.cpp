/*
 * Checks three helpers against a running engine: finding a root object by name, turning local time
 * into Unix seconds, and running a call after a delay. Each test builds its own objects or fake
 * clock, then reads the result directly or moves engine time forward with Seconds. The delay test
 * also counts root objects, because pending calls live on an object in the scene and go away with
 * it.
 */
#include "core/CommonTools.h"

#include <gtest/gtest.h>

#include "core/DelayProcessor.h"
#include "platform/engine/FakeWallClock.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ScopedWallClock.h"
#include "tests/support/EngineTest.h"

namespace {

class CommonToolsTest : public enginetest::EngineTest {};

TEST_F(CommonToolsTest, FindSceneRootSearchesOnlyRootsOfTheActiveScene) {
    engine::GameObject* parent = Make("parent");
    engine::GameObject* child = Make("GameInit");
    child->SetParent(parent);
    // The only object of this name is a child, so a search that went below the roots would return
    // it instead of null.
    EXPECT_EQ(CommonTools::FindSceneRoot("GameInit"), nullptr);
    engine::GameObject* root = Make("GameInit");
    root->SetActive(false);
    EXPECT_EQ(CommonTools::FindSceneRoot("GameInit"), root) << "inactive roots count";
    // The object is still a root after this call, but it no longer belongs to the active scene, so
    // the search must miss it.
    engine::DontDestroyOnLoad(*Make("Persistent"));
    EXPECT_EQ(CommonTools::FindSceneRoot("Persistent"), nullptr);
}

TEST_F(CommonToolsTest, ConvertTimeStampGivesTrueUnixSecondsAlsoInSummerTime) {
    // Central Europe: +1 h in winter, +2 h in summer. 2026-07-01 12:00 local is 10:00 UTC.
    const std::int64_t summerNoonUtc = 1782900000;  // 2026-07-01 10:00:00 UTC
    // The constructor takes milliseconds, hence the factor 1000, while SetUnixSeconds below takes
    // seconds. The 3600 is the winter offset in seconds.
    auto clock = std::make_shared<engine::FakeWallClock>(
        summerNoonUtc * 1000, engine::FakeWallClock::EuropeanSummerTime(3600));
    engine::ScopedWallClock scoped(clock);
    struct Case {
        const char* what;
        std::int64_t unix;
    };
    // The winter value is 2026-01-01 12:00 UTC, 13:00 local. A conversion with one fixed offset
    // would be an hour wrong in either summer or winter.
    for (const Case c :
         {Case{"summer", summerNoonUtc}, Case{"winter", 1767268800}, Case{"epoch", 0}}) {
        clock->SetUnixSeconds(c.unix);
        EXPECT_EQ(CommonTools::ConvertTimeStamp(clock->LocalNow()), c.unix) << c.what;
    }
    EXPECT_EQ(CommonTools::DefaultTimeStamp(), 0);
}

TEST_F(CommonToolsTest, DelayProcessShareOneHolderAndDieWithTheScene) {
    runtime->scenes().RegisterScene(
        "Next", [] { return std::vector<std::unique_ptr<engine::GameObject>>{}; });
    int ran = 0;
    DelayProcessor::DelayProcess(0.5f, [&] { ++ran; });
    DelayProcessor::DelayProcess(0.5f, [&] { ++ran; });
    // An empty callback must be accepted without harm, and it must not lead to a second holder.
    DelayProcessor::DelayProcess(0.5f, nullptr);
    int holders = 0;
    for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        holders += root->name() == "_DelayProcessor" ? 1 : 0;
    }
    EXPECT_EQ(holders, 1);
    Seconds(0.6f);
    EXPECT_EQ(ran, 2);
    // This call is still waiting when the scene changes, and the following second is twice its
    // delay.
    DelayProcessor::DelayProcess(0.5f, [&] { ++ran; });
    engine::SceneManager::LoadScene("Next");
    Seconds(1.0f);
    EXPECT_EQ(ran, 2) << "a scene change drops the pending call";
}

}  // namespace
