#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {

class PathGrid;

// Walks its object to a destination marker along a path found on a PathGrid, at `speed` units
// per second of scaled game time, once per frame in Update, in x and z only (its height stays).
//
// It plans when it has no path yet, when the marker has moved since the last plan, when the
// grid was scanned again, and when it is enabled; so moving the marker is all it takes to send
// it somewhere else. It stops on the last waypoint (the marker itself when that stands on
// walkable ground). The grid is `grid`, or else the first active PathGrid of the loaded scenes
// (looked up at planning time only); without any grid it walks straight at the marker.
// Disabled, it stands still and keeps its path. With `turnToMovement` its object faces the way
// it walks.
class PathAgent : public Component {
  public:
    Handle<GameObject> destination;
    Handle<PathGrid> grid;
    float speed = 3.0f;
    bool turnToMovement = true;

    PathAgent() = default;
    // A copy plans for itself.
    PathAgent(const PathAgent& other);

    // The waypoints still ahead, the next one first.
    std::vector<Vector3> remainingPath() const;
    bool hasPath() const { return planned_; }
    // Planned and standing on the last waypoint.
    bool reachedEndOfPath() const { return planned_ && next_ >= path_.size(); }
    // Along the remaining waypoints, in x and z.
    float remainingDistance() const;
    // Plans again at the next Update.
    void SearchPath() { planned_ = false; }

    void OnEnable() override { SearchPath(); }
    void Update() override;
    std::string typeName() const override { return "PathAgent"; }

  private:
    PathGrid* Grid();
    bool NeedsPlan(Vector3 goal) const;
    void Plan(Vector3 goal, PathGrid* on);
    void Advance(float distance);

    std::vector<Vector3> path_;
    std::size_t next_ = 0;
    bool planned_ = false;
    Vector3 plannedGoal_;
    Handle<PathGrid> plannedGrid_;
    bool plannedOnGrid_ = false;
    std::uint64_t plannedVersion_ = 0;
};

}  // namespace engine
