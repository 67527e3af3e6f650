// The terrain registry: which regions the finger and the one-off carvers cut.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/World.h"
#include "tests/levels/terrain/TerrainFixture.h"

using engine::Vector2;
using terraintest::TerrainTest;

namespace {

class LevelManagerTest : public TerrainTest {
  protected:
    // Looks the region up by identity, so it tells whether a region is listed but not how often;
    // duplicates have to be caught by checking the size.
    static bool Holds(const std::vector<engine::Handle<RegionGenerator>>& list,
                      const RegionGenerator* region) {
        return std::find(list.begin(), list.end(), region) != list.end();
    }
};

// Regions at heights around a cutter at y = 10 (heights chosen to be exact in float).
TEST_F(LevelManagerTest, TheFingerCutsRegionsWithinThreeAndOneOffCarversWithinFive) {
    // Both bounds are inclusive: measured from y = 10, the regions at 7 and 13 are exactly 3 away
    // and those at 5 and 15 exactly 5. The ones 0.01 further out must fall outside, so 13.01
    // leaves the finger's band but stays in the carver's.
    const struct {
        float y;
        bool nearFinger;  // within 3
        bool nearCarver;  // within 5
    } cases[] = {
        {10.0f, true, true},   {13.0f, true, true},    {7.0f, true, true},
        {13.01f, false, true}, {6.99f, false, true},   {15.0f, false, true},
        {5.0f, false, true},   {15.01f, false, false}, {4.99f, false, false},
    };
    std::vector<RegionGenerator*> regions;
    for (const auto& c : cases) {
        regions.push_back(Region({.at = {0.0f, c.y}, .width = 3, .height = 3}));
    }
    Cutter* cutter = PlayerCutter(nullptr);
    cutter->transform().setPosition({0.0f, 10.0f, 0.0f});
    LevelManager& manager = Registry();
    ASSERT_EQ(manager.player, cutter);
    ASSERT_EQ(manager.regions.size(), std::size(cases));
    // The frame brings activeRegions up to date, so it is read only afterwards;
    // FindMyActiveRegions returns its own list for the object it is given.
    Frames(1);

    const auto nearCarver = manager.FindMyActiveRegions(cutter->gameObject());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(::testing::Message() << "region at y = " << cases[i].y);
        EXPECT_EQ(Holds(manager.activeRegions, regions[i]), cases[i].nearFinger);
        EXPECT_EQ(Holds(nearCarver, regions[i]), cases[i].nearCarver);
    }
}

TEST_F(LevelManagerTest, TheBandFollowsTheCutterOnlyWhileTheLevelIsPlaying) {
    RegionGenerator* low = Region({.at = {0.0f, -10.0f}});
    RegionGenerator* high = Region({.at = {0.0f, 0.0f}});
    Cutter* cutter = PlayerCutter(nullptr);
    LevelManager& manager = Registry();
    Frames(1);
    EXPECT_TRUE(Holds(manager.activeRegions, high));
    EXPECT_FALSE(Holds(manager.activeRegions, low));

    // Now 9 from the high region and 1 from the low one, so a single frame has to drop one and add
    // the other.
    cutter->transform().setPosition({0.0f, -9.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(Holds(manager.activeRegions, high)) << "left behind";
    EXPECT_TRUE(Holds(manager.activeRegions, low));
    EXPECT_EQ(manager.activeRegions.size(), 1u) << "each region once";

    manager.isPlaying = false;
    cutter->transform().setPosition({0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(Holds(manager.activeRegions, low)) << "the list keeps its last content";
    EXPECT_FALSE(Holds(manager.activeRegions, high));
}

// A level torn down leaves the registry with empty entries (Clear) or entries of destroyed
// regions (a replay destroys the level without clearing); the per-frame update and the
// carvers must step over them.
TEST_F(LevelManagerTest, EmptiedAndDestroyedEntriesAreSkipped) {
    RegionGenerator* kept = Region({.at = {0.0f, 1.0f}});
    RegionGenerator* doomed = Region({.at = {0.0f, -1.0f}});
    PlayerCutter(nullptr);
    LevelManager& manager = Registry();
    Frames(1);
    ASSERT_EQ(manager.activeRegions.size(), 2u);

    // The registry is not told: regions keeps its length of 2, and the frames have to notice the
    // dead entry.
    engine::DestroyImmediate(doomed->gameObject());
    Frames(2);
    EXPECT_EQ(manager.activeRegions.size(), 1u) << "the destroyed region is dropped";
    EXPECT_TRUE(Holds(manager.activeRegions, kept));
    manager.CutActiveRegions({0.0f, 1.0f, 0.0f}, 1.0f);
    // Node (4, 4) is the centre of the region, right where the cut lands, so its value goes all
    // the way to 0.
    EXPECT_EQ(Value(*kept, 4, 4), 0.0f);
    EXPECT_TRUE(manager.FindMyActiveRegions(kept->gameObject()).size() == 1u);

    // Clear treats the two lists differently: activeRegions is emptied, while regions keeps its
    // two slots with null handles in them.
    manager.Clear();
    EXPECT_TRUE(manager.activeRegions.empty());
    EXPECT_EQ(manager.regions.size(), 2u) << "the list keeps its length until refilled";
    EXPECT_TRUE(std::all_of(manager.regions.begin(), manager.regions.end(),
                            [](const auto& r) { return !r; }));
    Frames(2);
    EXPECT_TRUE(manager.activeRegions.empty());
    EXPECT_TRUE(manager.FindMyActiveRegions(kept->gameObject()).empty());

    // Refilling finds only the living region, and a frame is needed before it becomes active
    // again.
    manager.FindRegions();
    Frames(1);
    EXPECT_EQ(manager.regions.size(), 1u);
    EXPECT_TRUE(Holds(manager.activeRegions, kept));
}

// The finger's band needs a cutter as its centre; without one the frames must run with a null
// player and leave the list empty, though a region exists.
TEST_F(LevelManagerTest, WithoutACutterNoRegionIsActive) {
    Region({});
    LevelManager& manager = Registry();
    EXPECT_FALSE(manager.player);
    Frames(2);
    EXPECT_TRUE(manager.activeRegions.empty());
}

}  // namespace
