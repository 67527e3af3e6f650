#pragma once
// The park's list of unlocked attractions, in the order they registered: the destinations the
// visitors choose from. An attraction joins when it is enabled with its "IsUnlock" key set and
// leaves when it is disabled. One per park scene.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class BuildingCtrl;

class BuildingMananger : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BuildingMananger";

    // The scene's manager once it is created, or none.
    static BuildingMananger* Instance() { return instance_.get(); }

    // Unlocked, active attractions. Entries of destroyed attractions read empty until they
    // leave (an attraction always leaves in its OnDisable, so none stay long).
    std::vector<engine::Handle<BuildingCtrl>> buildings;

    // Appends the attraction unless it is listed already.
    void AddToBuildingList(BuildingCtrl& building);
    // False when the attraction was not listed.
    bool RemoveFromBuildingList(BuildingCtrl& building);
    int BuildingCount() const { return static_cast<int>(buildings.size()); }

    void Awake() override;

  private:
    static inline engine::Handle<BuildingMananger> instance_;
};
