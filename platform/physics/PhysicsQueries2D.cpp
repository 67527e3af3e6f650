/*
 * Answers overlap, point and ray questions about the 2D world. Each public query turns away
 * unusable numbers first, then calls world.Flush() so that components still waiting to be built
 * take part, and filters candidates through Accepts. The overlap queries and Raycast let Box2D's
 * broad phase propose fixtures and map them back to colliders with FixtureOwner; the overlap
 * queries also walk world.colliders(), because a point inside an outline may be near none of its
 * edges. GetRayIntersection works in 3D, so it skips Box2D and tests the colliders one by one.
 */
#include "platform/physics/PhysicsQueries2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace engine {

namespace {

// Box2D needs a finite ray; nothing in a level is further away than this.
constexpr float kLongestRay = 1.0e5f;

// Only gathers, so the exact tests run after Box2D's tree walk has ended. Box2D reports once per
// child proxy, so a chain can put the same fixture in the list several times.
class CollectFixtures final : public b2QueryCallback {
  public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

bool ById(const Collider2D* a, const Collider2D* b) {
    return a->GetInstanceID() < b->GetInstanceID();
}

// The circle already holds world coordinates, hence the identity transform on its side. A chain
// has one child per edge, so each child is tried, with the cheap box test ahead of the exact
// distance test.
bool CircleTouches(const b2CircleShape& circle, const b2Fixture& f) {
    const b2Transform identity(b2Vec2_zero, b2Rot(0.0f));
    const b2Transform& xf = f.GetBody()->GetTransform();
    const b2Shape& shape = *f.GetShape();
    b2AABB query;
    circle.ComputeAABB(&query, identity, 0);
    for (int j = 0; j < shape.GetChildCount(); ++j) {
        b2AABB box;
        shape.ComputeAABB(&box, xf, j);
        if (b2TestOverlap(query, box) && b2TestOverlap(&circle, 0, &shape, j, identity, xf)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// InWorld goes first: it drops colliders that are unattached, disabled or being destroyed before
// their layer and trigger flag are looked at.
bool PhysicsQueries2D::Accepts(PhysicsWorld2D& world, const Collider2D& c, int layerMask) {
    return world.InWorld(c) && LayerMatrix::InMask(c.gameObject().layer(), layerMask) &&
           (world.queriesHitTriggers() || !c.isTrigger());
}

std::vector<Collider2D*> PhysicsQueries2D::OverlapCircleAll(PhysicsWorld2D& world, Vector2 point,
                                                            float radius, int layerMask) {
    std::vector<Collider2D*> out;
    // A radius of 0 is accepted and acts as a point; NaN and infinity fail isfinite.
    if (!IsFinite(point) || !std::isfinite(radius) || radius < 0.0f) {
        return out;
    }
    world.Flush();
    b2CircleShape circle;
    circle.m_p = ToB2(point);
    circle.m_radius = radius;
    CollectFixtures collect;
    b2AABB box;
    box.lowerBound = ToB2(point - Vector2{radius, radius});
    box.upperBound = ToB2(point + Vector2{radius, radius});
    world.box2d().QueryAABB(&collect, box);
    for (const b2Fixture* f : collect.found) {
        Collider2D* c = FixtureOwner(*f);
        if (!c || !Accepts(world, *c, layerMask)) {
            continue;
        }
        // One collider can own several fixtures. It is skipped only once it is in the result, so a
        // miss on one fixture still leaves the others to be tried.
        if (std::find(out.begin(), out.end(), c) != out.end()) {
            continue;
        }
        // Shapes touched by the circle, and solid outlines around its centre.
        if (CircleTouches(circle, *f) || c->OverlapPoint(point)) {
            out.push_back(c);
        }
    }
    // A circle wholly inside a solid outline touches none of its edges.
    for (Collider2D* c : world.colliders()) {
        // For example, a circle of radius 1 in the middle of a 10 by 10 outline is 5 away from
        // each edge, so the broad phase proposes nothing and this OverlapPoint call finds it.
        if (c->UpdatesInPlace() && Accepts(world, *c, layerMask) &&
            std::find(out.begin(), out.end(), c) == out.end() && c->OverlapPoint(point)) {
            out.push_back(c);
        }
    }
    std::sort(out.begin(), out.end(), ById);
    return out;
}

Collider2D* PhysicsQueries2D::OverlapPoint(PhysicsWorld2D& world, Vector2 point, int layerMask) {
    if (!IsFinite(point)) {
        return nullptr;
    }
    world.Flush();
    CollectFixtures collect;
    const b2Vec2 p = ToB2(point);
    world.box2d().QueryAABB(&collect, b2AABB{p, p});
    Collider2D* best = nullptr;
    const auto consider = [&](Collider2D* c) {
        // Comparing ids before the costlier tests skips colliders that cannot win, repeats of the
        // current best included, and makes the answer independent of the visiting order.
        if (c && (!best || ById(c, best)) && Accepts(world, *c, layerMask) &&
            c->OverlapPoint(point)) {
            best = c;
        }
    };
    for (const b2Fixture* f : collect.found) {
        consider(FixtureOwner(*f));
    }
    // Solid outlines are only edges in the broad phase: ask them about their inside.
    for (Collider2D* c : world.colliders()) {
        if (c->UpdatesInPlace()) {
            consider(c);
        }
    }
    return best;
}

namespace {

// Keeps the nearest accepted hit while Box2D reports fixtures in no fixed order. Accepts is
// private to PhysicsQueries2D, so it is handed in as a function pointer.
class NearestRay final : public b2RayCastCallback {
  public:
    NearestRay(PhysicsWorld2D& world, int layerMask,
               bool (*accepts)(PhysicsWorld2D&, const Collider2D&, int))
        : world_(world), layerMask_(layerMask), accepts_(accepts) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = FixtureOwner(*fixture);
        if (!c || !accepts_(world_, *c, layerMask_)) {
            // To Box2D, -1 means ignore this fixture and carry on; 0 would end the whole cast.
            return -1.0f;
        }
        if (!best || fraction < bestFraction ||
            (fraction == bestFraction && c->GetInstanceID() < best->GetInstanceID())) {
            best = c;
            bestFraction = fraction;
            bestPoint = point;
            bestNormal = normal;
        }
        return fraction;  // clip: only nearer hits matter now
    }

    Collider2D* best = nullptr;
    float bestFraction = 1.0f;
    b2Vec2 bestPoint{};
    b2Vec2 bestNormal{};

  private:
    PhysicsWorld2D& world_;
    int layerMask_;
    bool (*accepts_)(PhysicsWorld2D&, const Collider2D&, int);
};

}  // namespace

RaycastHit2D PhysicsQueries2D::Raycast(PhysicsWorld2D& world, Vector2 origin, Vector2 direction,
                                       float distance, int layerMask) {
    RaycastHit2D hit;
    const Vector2 dir = direction.normalized();
    // Box2D cannot cast a ray of zero length, so a zero direction or distance returns the empty
    // hit. An infinite distance passes and is capped below.
    if (!IsFinite(origin) || dir == Vector2{} || std::isnan(distance) || distance <= 0.0f) {
        return hit;
    }
    world.Flush();
    const float length = std::min(distance, kLongestRay);
    NearestRay nearest(world, layerMask, &PhysicsQueries2D::Accepts);
    world.box2d().RayCast(&nearest, ToB2(origin), ToB2(origin + dir * length));
    if (nearest.best) {
        hit.collider = Handle<Collider2D>(nearest.best);
        hit.point = FromB2(nearest.bestPoint);
        hit.normal = FromB2(nearest.bestNormal);
        hit.fraction = nearest.bestFraction;
        // Box2D's fraction is a share of the capped length: 0.5 on a ray of length 10 is a
        // distance of 5, and 0.0002 on an unlimited ray, cut to 100000, is 20.
        hit.distance = nearest.bestFraction * length;
    }
    return hit;
}

RaycastHit2D PhysicsQueries2D::GetRayIntersection(PhysicsWorld2D& world, const Ray& ray,
                                                  float distance, int layerMask) {
    RaycastHit2D hit;
    if (std::isnan(distance) || distance < 0.0f) {
        return hit;
    }
    world.Flush();
    float bestT = std::numeric_limits<float>::infinity();
    Collider2D* best = nullptr;
    for (Collider2D* c : world.colliders()) {
        // A ray almost parallel to the z planes would make the division below blow up.
        if (!Accepts(world, *c, layerMask) || std::fabs(ray.direction.z) < 1e-6f) {
            continue;
        }
        // Solves for where the ray reaches the object's plane: from z = -10 with direction.z = 1,
        // an object at z = 0 gives t = 10.
        const float t = (c->transform().position().z - ray.origin.z) / ray.direction.z;
        if (t < 0.0f || t > distance || t > bestT) {
            continue;
        }
        const Vector3 p = ray.GetPoint(t);
        if (t == bestT && best && best->GetInstanceID() < c->GetInstanceID()) {
            continue;
        }
        if (c->OverlapPoint({p.x, p.y})) {
            best = c;
            bestT = t;
        }
    }
    if (best) {
        const Vector3 p = ray.GetPoint(bestT);
        hit.collider = Handle<Collider2D>(best);
        hit.point = {p.x, p.y};
        hit.normal = {0.0f, 0.0f};
        hit.distance = bestT;
        // A zero or infinite distance has no useful share, so the fraction is 0; otherwise bestT 3
        // of distance 12 gives 0.25.
        hit.fraction = std::isfinite(distance) && distance > 0.0f ? bestT / distance : 0.0f;
    }
    return hit;
}

}  // namespace engine
