/*
 * Tests seeded random drawing through separate RandomGenerator objects and through the static
 * Random functions, which share one sequence. Generators get fixed seeds, so the range and spread
 * checks do not depend on chance from run to run. The shared sequence is state outside the test,
 * so the test that compares it reseeds with Random::InitState before each series. GUIDs are
 * checked for shape and uniqueness.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/RandomGenerator.h"

namespace engine {
namespace {

TEST(RandomTest, IntegerRangeIncludesTheFirstEndAndExcludesTheSecondInEitherOrder) {
    struct Case {
        int a, b;
        // Both bounds are inclusive. Range(6, -6) includes 6 and excludes -6, so its results run
        // from -5 to 6; equal ends return that value.
        int lowest, highest;
    };
    const std::vector<Case> cases{
        {0, 10, 0, 9},
        {6, -6, -5, 6},
        {-6, 6, -6, 5},
        {5, 5, 5, 5},
        {0, 1, 0, 0},
        {1, 0, 1, 1},
        {-3, -1, -3, -2},
        {0, INT_MAX, 0, INT_MAX - 1},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
        {INT_MAX, INT_MIN, INT_MIN + 1, INT_MAX},
    };
    RandomGenerator generator(2024);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int value = generator.Range(c.a, c.b);
            ASSERT_GE(value, c.lowest);
            ASSERT_LE(value, c.highest);
            seen.insert(value);
        }
        // Widened before subtracting, because the full int span does not fit in an int. Only
        // narrow spans are checked for completeness; the widest of them has 12 values, which 2000
        // draws cover with near certainty.
        if (static_cast<long long>(c.highest) - c.lowest < 20) {
            EXPECT_EQ(static_cast<long long>(seen.size()),
                      static_cast<long long>(c.highest) - c.lowest + 1);  // every value comes up
        }
    }
}

TEST(RandomTest, IntegerRangeIsEvenlySpread) {
    RandomGenerator generator(7);
    std::map<int, int> counts;
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[generator.Range(1, 7)];
    }
    // A face that never comes up has no map entry and the loop below would pass over it, so the
    // size is checked first. Each face is then expected 10000 times, give or take 1000.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [face, count] : counts) {
        EXPECT_NEAR(count, kDraws / 6, kDraws / 60) << "face " << face;
    }
}

TEST(RandomTest, FloatRangeIncludesBothEndsInEitherOrder) {
    struct Case {
        float a, b;
    };
    const std::vector<Case> cases{
        {0.0f, 0.5f}, {0.5f, 0.0f},        {-1.0f, 1.0f},
        {3.0f, 3.0f}, {-FLT_MAX, FLT_MAX}, {1e-30f, 2e-30f},
    };
    RandomGenerator generator(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        for (int i = 0; i < 2000; ++i) {
            const float value = generator.Range(c.a, c.b);
            // The width of -FLT_MAX to FLT_MAX overflows a float, so computing high minus low in
            // float would give infinity here.
            ASSERT_TRUE(std::isfinite(value));
            ASSERT_GE(value, std::min(c.a, c.b));
            ASSERT_LE(value, std::max(c.a, c.b));
        }
    }
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float value = generator.value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

std::vector<float> DrawShared(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::Range(0.0f, 1.0f) +
                         Random::value());
    }
    return values;
}

TEST(RandomTest, SharedSequenceRepeatsForASeedAndIsUndisturbedByOtherGenerators) {
    Random::InitState(12345);
    const std::vector<float> first = DrawShared(50);

    Random::InitState(12345);
    // Built and used between the shared draws: had this generator or NewGuid taken anything from
    // the shared sequence, the second 25 elements would no longer match the tail of the first run.
    RandomGenerator effects(1);
    const std::vector<float> firstHalf = DrawShared(25);
    effects.Range(0, 10);
    const std::string guid = Random::NewGuid();
    const std::vector<float> secondHalf = DrawShared(25);

    std::vector<float> again = firstHalf;
    again.insert(again.end(), secondHalf.begin(), secondHalf.end());
    EXPECT_EQ(again, first);

    Random::InitState(54321);
    EXPECT_NE(DrawShared(50), first);
}

TEST(RandomTest, GeneratorsWithTheSameSeedAgreeAndNeighbouringSeedsDiffer) {
    RandomGenerator a(42);
    RandomGenerator b(42);
    RandomGenerator c(43);
    int differing = 0;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t value = a.NextUInt();
        EXPECT_EQ(value, b.NextUInt());
        // The comparison adds 0 or 1, which leaves room for up to four chance matches in 100
        // draws.
        differing += value != c.NextUInt();
    }
    EXPECT_GT(differing, 95);
    RandomGenerator zero(0);  // a zero seed still gives a working generator
    std::set<std::uint32_t> values;
    for (int i = 0; i < 10; ++i) {
        values.insert(zero.NextUInt());
    }
    EXPECT_EQ(values.size(), 10u);
}

TEST(RandomTest, GuidsAreVersionFourHexAndUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string guid = Random::NewGuid();
        ASSERT_EQ(guid.size(), 32u);
        ASSERT_TRUE(std::all_of(guid.begin(), guid.end(), [](char ch) {
            return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f');
        })) << guid;
        // Without hyphens, index 12 holds the version digit and index 16 the variant, whose top
        // two bits are 10, hence 8, 9, a or b.
        EXPECT_EQ(guid[12], '4') << guid;
        EXPECT_NE(std::string("89ab").find(guid[16]), std::string::npos) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace engine
