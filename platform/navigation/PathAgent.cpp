/*
 * Moves an object along planned waypoints towards a marker. Each Update first compares the marker
 * and the grid with what the last plan recorded, plans again if they differ, and then spends the
 * frame's distance on the path. The index next_ divides waypoints already passed from those still
 * ahead.
 */
#include "platform/navigation/PathAgent.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/PathGrid.h"

namespace engine {

namespace {

// A marker nudged by less than this has not moved (rounding of tweened or copied positions).
constexpr float kMovedSquared = 1e-6f;
constexpr float kArrived = 1e-5f;

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

// Only the settings are copied. planned_ keeps its default of false, so the copy's first Update
// with a destination makes a plan from its own position.
PathAgent::PathAgent(const PathAgent& other)
    : Component(other),
      destination(other.destination),
      grid(other.grid),
      speed(other.speed),
      turnToMovement(other.turnToMovement) {}

PathGrid* PathAgent::Grid() {
    if (PathGrid* set = grid.get()) {
        return set;
    }
    return FindObjectOfType<PathGrid>();
}

std::vector<Vector3> PathAgent::remainingPath() const {
    if (next_ >= path_.size()) {
        return {};
    }
    return {path_.begin() + static_cast<std::ptrdiff_t>(next_), path_.end()};
}

float PathAgent::remainingDistance() const {
    float total = 0.0f;
    Vector3 at = transform().position();
    for (std::size_t i = next_; i < path_.size(); ++i) {
        total += Flat(path_[i] - at).magnitude();
        at = path_[i];
    }
    return total;
}

void PathAgent::Update() {
    const GameObject* marker = destination.get();
    if (!marker) {
        return;
    }
    const Vector3 goal = marker->transform().position();
    if (NeedsPlan(goal)) {
        Plan(goal, Grid());
    }
    if (std::isfinite(speed) && speed > 0.0f) {
        Advance(speed * Time::deltaTime());
    }
}

bool PathAgent::NeedsPlan(Vector3 goal) const {
    // Compares with the goal of the last plan, not of the last frame, so slow drift adds up until
    // it passes 0.001 units (squared, 1e-6). A change in height alone does not count.
    if (!planned_ || Flat(goal - plannedGoal_).sqrMagnitude() > kMovedSquared) {
        return true;
    }
    const PathGrid* was = plannedGrid_.get();
    // A null handle could also mean that the plan was made without a grid; plannedOnGrid_ tells
    // the two cases apart.
    if (plannedOnGrid_ && !was) {
        return true;  // the grid is gone
    }
    if (was && was->version() != plannedVersion_) {
        return true;  // scanned again
    }
    const PathGrid* assigned = grid.get();
    return assigned && assigned != was;
}

void PathAgent::Plan(Vector3 goal, PathGrid* on) {
    path_.clear();
    next_ = 0;
    if (on && on->scanned()) {
        path_ = on->FindPath(transform().position(), goal).waypoints;
    } else {
        path_.push_back(goal);
    }
    // Set even when the search returned no waypoints, so a failed search is not repeated every
    // frame.
    planned_ = true;
    plannedGoal_ = goal;
    plannedGrid_ = on;
    plannedOnGrid_ = on != nullptr;
    plannedVersion_ = on ? on->version() : 0;
}

void PathAgent::Advance(float distance) {
    Transform& body = transform();
    Vector3 at = body.position();
    Vector3 heading;
    // One frame can pass several waypoints. With 1.5 units to spend and waypoints at 1 and 4 along
    // x, the first uses 1 and the remaining 0.5 leads to 1.5. The division below is valid because
    // length is greater than a positive distance there.
    while (next_ < path_.size() && distance > 0.0f) {
        const Vector3 toward = Flat(path_[next_] - at);
        const float length = toward.magnitude();
        if (length <= distance) {
            at = {path_[next_].x, at.y, path_[next_].z};
            distance -= length;
            ++next_;
        } else {
            at += toward * (distance / length);
            distance = 0.0f;
        }
        // A leg this short has no dependable direction, so the heading of an earlier leg is kept,
        // or no turn is made at all.
        if (length > kArrived) {
            heading = toward;
        }
    }
    body.setPosition(at);
    if (turnToMovement && heading.sqrMagnitude() > 0.0f) {
        body.setRotation(Quaternion::LookRotation(heading));
    }
}

}  // namespace engine
