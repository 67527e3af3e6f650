#pragma once
// Holds the park's path graph. When it is enabled the graph is scanned while the attractions'
// ground areas (`buildingColliders`) are present, and then they are hidden: the visitors walk
// round every attraction, unlocked or not. Key F scans again after 0.05 s (a development aid;
// the areas are hidden by then).
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace engine {
class PathGrid;
}

class AStarMananger : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "AStarMananger";
    static constexpr float kRescanDelay = 0.05f;

    // The scene's manager, or none.
    static AStarMananger* instance() { return instance_.get(); }

    engine::Handle<engine::PathGrid> astarPath;  // none: every grid of the scene
    engine::Handle<engine::GameObject> buildingColliders;

    // Scans the graph and hides the footprints.
    void PathScan();
    // Scans every graph as things stand.
    void Scan();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    static inline engine::Handle<AStarMananger> instance_;
};
