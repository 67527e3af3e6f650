// The obstacle set a region places when it starts: a seeded choice among "Prebuilds".
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "tests/levels/terrain/TerrainFixture.h"

using engine::Vector2;
using engine::Vector3;
using terraintest::RegionSetup;
using terraintest::TerrainTest;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The seed is the truncated height plus the level: 2.9 at level 5 gives 2 + 5 = 7, and -2.9 gives
// -2 where rounding down would give -3. C++ leaves converting a float outside int's range
// undefined, so those heights need a fixed result of their own. The sum wraps: 2147483520 + 200
// exceeds INT_MAX and becomes -2147483576.
TEST(RegionObstacleSeedTest, HeightIsTruncatedTowardZeroAndUnrepresentableHeightsTakeTheLowestInt) {
    const struct {
        float y;
        int level;
        int seed;
    } cases[] = {
        {2.9f, 0, 2},
        {-2.9f, 0, -2},
        {2.9f, 5, 7},
        {-0.5f, 3, 3},
        {kInf, 0, INT_MIN},
        {kInf, 3, INT_MIN + 3},
        {kInf, -1, INT_MAX},  // wraps round, as the engine's int addition does
        {-kInf, 0, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0, INT_MIN},
        {3.0e9f, 0, INT_MIN},
        {-2147483648.0f, 0, INT_MIN},
        {2147483520.0f, 0, 2147483520},  // the largest float below 2^31
        {2147483520.0f, 200, -2147483576},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegionGenerator::ObstacleSeed(c.y, c.level), c.seed)
            << "y " << c.y << ", level " << c.level;
    }
}

class RegionObstacleTest : public TerrainTest {
  protected:
    // Below ten, so the sets' names sort in the same order as they are registered and an index
    // matches the digit in the name.
    static constexpr int kSets = 6;

    void RegisterSets(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Resources::RegisterTemplate(
                "Prebuilds/Set" + std::to_string(i),
                engine::GameObject::CreateDetached("Set" + std::to_string(i)));
        }
    }

    // The object stays inactive until position, size and flag are set, so activation finds them
    // complete; the height feeds the seed. Three by three nodes is the smallest region with sand:
    // one full node inside the empty ring.
    RegionGenerator* ObstacleRegion(Vector2 at) {
        engine::GameObject* go = Make("region");
        go->SetActive(false);
        go->transform().setPosition(at);
        auto* region = go->AddComponent<RegionGenerator>();
        region->width = 3;
        region->height = 3;
        region->randomObstacle = true;
        go->SetActive(true);
        return region;
    }

    // The name of the one set placed under the region, without the copy's suffix.
    static std::string PlacedSet(const RegionGenerator& region) {
        const engine::GameObject& go = region.gameObject();
        // A fatal assertion cannot be used in a function that returns a value, so the early return
        // below keeps child(0) from being read when the count is wrong.
        EXPECT_EQ(go.childCount(), 1);
        if (go.childCount() != 1) {
            return "";
        }
        const std::string name = go.child(0)->name();
        // Without a bracket, find gives npos and substr keeps the whole name.
        return name.substr(0, name.find('('));
    }

    void TearDown() override {
        // The level source is static and would otherwise carry over into later tests.
        RegionGenerator::SetLevelSource(nullptr);
        TerrainTest::TearDown();
    }
};

TEST_F(RegionObstacleTest, RegionsAtTheSameHeightInTheSameLevelPlaceTheSameSet) {
    RegisterSets(kSets);
    const float heights[] = {0.0f, 7.5f, -12.25f, 40.0f, 1e6f, kInf};
    std::vector<std::pair<RegionGenerator*, RegionGenerator*>> pairs;
    for (const float y : heights) {
        // Both regions of a pair share y and differ in x, so equal choices show that neither x nor
        // the draws made for other regions matter.
        pairs.emplace_back(ObstacleRegion({-20.0f, y}), ObstacleRegion({20.0f, y}));
    }
    Frames(1);
    std::set<std::string> chosen;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "height " << heights[i]);
        const std::string first = PlacedSet(*pairs[i].first);
        EXPECT_EQ(PlacedSet(*pairs[i].second), first);
        chosen.insert(first);
        const engine::GameObject& set = *pairs[i].first->gameObject().child(0);
        // Infinite heights take part only to test the seed; their positions are not compared.
        if (std::isfinite(heights[i])) {
            EXPECT_EQ(set.transform().position(), Vector3(-20.0f, heights[i], 0.0f));
        }
        EXPECT_EQ(set.transform().rotation(), engine::Quaternion::identity());
    }
    // Guards against a choice that ignores the seed, which would pass every pair comparison above.
    EXPECT_GT(chosen.size(), 1u) << "the heights do not all choose alike";
}

TEST_F(RegionObstacleTest, TheChoiceDependsOnlyOnTheSeedAndLaterDrawsContinueFromIt) {
    RegisterSets(kSets);
    RegionGenerator::SetLevelSource([] { return 12; });
    RegionGenerator* region = ObstacleRegion({0.0f, 33.7f});
    Frames(1);
    // This draw must come straight after the frame, before the generator is seeded again, to
    // capture the state the region left behind.
    const int next = engine::Random::Range(0, 1000000);

    // Replays the region's steps: seed 33 + 12 = 45, then one draw among the six sets. If the
    // region drew more than once, or restored the earlier state, the next number would differ from
    // the one captured.
    engine::Random::InitState(RegionGenerator::ObstacleSeed(33.7f, 12));
    const int index = engine::Random::Range(0, kSets);
    EXPECT_EQ(PlacedSet(*region), "Set" + std::to_string(index));
    EXPECT_EQ(engine::Random::Range(0, 1000000), next);
}

// No templates are registered, so the list is empty and there is no index to draw. The sand must
// not depend on it: the single full node still gives one outline.
TEST_F(RegionObstacleTest, WithoutPrebuildsNothingIsPlacedAndTheRegionStillBuilds) {
    RegionGenerator* region = ObstacleRegion({0.0f, 2.0f});
    Frames(1);
    EXPECT_EQ(region->gameObject().childCount(), 0);
    EXPECT_TRUE(region->obstacleSets.empty());
    EXPECT_EQ(region->meshGenerator.outlineCount(), 1);
}

TEST_F(RegionObstacleTest, WithoutRandomObstacleNothingIsPlaced) {
    // Sets are available here, so only the unset flag can be what keeps the list empty.
    RegisterSets(2);
    RegionGenerator* region = Region({});
    Frames(1);
    EXPECT_TRUE(region->obstacleSets.empty());
    EXPECT_EQ(region->gameObject().childCount(), 1) << "only the wall holder";
}

}  // namespace
