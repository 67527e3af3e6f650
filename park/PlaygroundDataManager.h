#pragma once
// Stores and loads the remaining price of each pay spot, under its building's name +
// "RemainMoney". Its creation marks the start of a park visit ("Enter_park"). One per park.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class PlaygroundDataManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "PlaygroundDataManager";

    static PlaygroundDataManager* Instance() { return instance_.get(); }

    void SaveBuildingData(const std::string& buildingName, int remainMoney);
    // The saved remaining price, `unlockMoney` when none is saved.
    int GetBuildingData(const std::string& buildingName, int unlockMoney) const;

    void Awake() override;

  private:
    static inline engine::Handle<PlaygroundDataManager> instance_;
};
