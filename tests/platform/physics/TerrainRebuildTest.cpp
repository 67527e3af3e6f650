// Terrain outlines replaced every frame while the finger carves: balls resting elsewhere must
// not notice, balls whose ground is carved away must fall onto what is left.
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

struct Notch {
    float from;  // x range carved out of the top surface
    float to;
    float depth;  // y of the notch floor
};

// Sand from (-10,-5) to (10,5) traced on a 0.25 grid, counter-clockwise from the lower left,
// with notches carved into its top.
Path Outline(const std::vector<Notch>& notches) {
    constexpr float kGrid = 0.25f;
    Path p;
    for (float x = -10.0f; x < 10.0f; x += kGrid) {
        p.push_back({x, -5.0f});
    }
    for (float y = -5.0f; y < 5.0f; y += kGrid) {
        p.push_back({10.0f, y});
    }
    for (float x = 10.0f; x > -10.0f + 1e-3f; x -= kGrid) {
        const Notch* in = nullptr;
        for (const Notch& n : notches) {
            if (x <= n.to + 1e-3f && x >= n.from - 1e-3f) {
                in = &n;
            }
        }
        if (!in) {
            p.push_back({x, 5.0f});
        } else if (std::fabs(x - in->to) < 1e-3f) {
            p.push_back({x, 5.0f});
            p.push_back({x, in->depth});
        } else if (std::fabs(x - in->from) < 1e-3f) {
            p.push_back({x, in->depth});
            p.push_back({x, 5.0f});
        }
    }
    for (float y = 5.0f; y > -5.0f + 1e-3f; y -= kGrid) {
        p.push_back({-10.0f, y});
    }
    return p;
}

class TerrainRebuild : public PhysicsTest {
  protected:
    static constexpr float r = 0.25f;
    PolygonCollider2D* terrain = nullptr;
    std::vector<GameObject*> balls;

    void SetUp() override {
        terrain = Terrain({Outline({}), Reversed(Rect(-2, -3, 2, 0))});
        for (float x : {-6.0f, -3.0f, 0.5f, 3.0f}) {
            balls.push_back(Ball({x, 5.0f + r + 0.01f}, r, "ball" + std::to_string(balls.size())));
        }
        balls.push_back(Ball({0.0f, -1.0f}, r, "inHole"));
        for (GameObject* b : balls) {
            Listen(b, b->name());
        }
        Steps(100);  // settled and asleep
    }

    int Enters() const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& s) {
            return s.find("CollisionEnter(terrain)") != std::string::npos;
        }));
    }
};

TEST_F(TerrainRebuild, RebuildingEveryFrameFarFromTheBallsChangesNothingForThem) {
    ASSERT_EQ(Enters(), 5);
    std::vector<Vector2> rest;
    for (GameObject* b : balls) {
        EXPECT_TRUE(b->GetComponent<Rigidbody2D>()->IsSleeping()) << b->name();
        rest.push_back(Position(b));
    }
    const int pieces = terrain->chainPieceCount();
    for (int frame = 0; frame < 120; ++frame) {
        // The same sand traced from another start and direction, and a notch deepening at the
        // far right end, as a cutter dragged there would leave it.
        Path outline = Outline({{8.0f, 8.75f, 4.5f - 0.02f * frame}});
        outline = frame % 2 ? Rotated(outline, 7 * frame) : Reversed(Rotated(outline, frame));
        SetPaths(*terrain, {outline, Rect(-2, -3, 2, 0)});
        Steps(1);
        EXPECT_LE(terrain->lastChanges().created, 4) << "only the pieces near the notch";
    }
    EXPECT_EQ(Enters(), 5) << "no contact was lost and found again";
    for (std::size_t i = 0; i < balls.size(); ++i) {
        EXPECT_TRUE(balls[i]->GetComponent<Rigidbody2D>()->IsSleeping()) << balls[i]->name();
        EXPECT_EQ(Position(balls[i]), rest[i]) << balls[i]->name();
    }
    EXPECT_NEAR(terrain->chainPieceCount(), pieces, 3);
    EXPECT_GT(terrain->lastChanges().kept, pieces / 2);
}

TEST_F(TerrainRebuild, CarvingUnderABallLetsItFallOntoTheNewFloor) {
    GameObject* ball = balls[3];  // at x = 3
    for (int frame = 1; frame <= 30; ++frame) {
        // The notch under the ball deepens by 0.1 per frame: faster than the ball can follow
        // at first, so it must not slip through the freshly built floor.
        SetPaths(*terrain, {Outline({{2.0f, 4.0f, 5.0f - 0.1f * frame}}), Rect(-2, -3, 2, 0)});
        Steps(1);
    }
    Steps(100);
    EXPECT_NEAR(Position(ball).y, 2.0f + r, 0.03f);
    EXPECT_NEAR(Position(ball).x, 3.0f, 0.8f);
    for (GameObject* other : {balls[0], balls[1], balls[2], balls[4]}) {
        EXPECT_TRUE(other->GetComponent<Rigidbody2D>()->IsSleeping()) << other->name();
    }
}

TEST_F(TerrainRebuild, ReplacingWithTheSameOutlineKeepsEveryPiece) {
    const int pieces = terrain->chainPieceCount();
    SetPaths(*terrain, {Rotated(Outline({}), 33), Reversed(Rect(-2, -3, 2, 0))});
    Steps(1);
    EXPECT_EQ(terrain->lastChanges().created, 0);
    EXPECT_EQ(terrain->lastChanges().destroyed, 0);
    EXPECT_EQ(terrain->lastChanges().kept, pieces);
}

}  // namespace
