#pragma once
// Sends the park's visitors: each unlocked attraction asks for `touristAICountPreBuilding` of
// them, one per second; every visitor that leaves the park asks its pool for a replacement.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class TouristAIManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "TouristAIManager";

    // The scene's manager, or none (then no visitors come).
    static TouristAIManager* Instance() { return instance_.get(); }

    int touristAICountPreBuilding = 3;

    // touristAICountPreBuilding visitors, the first after 1 s, then one per second.
    void GetSomeTouristAIFromPool();
    // One visitor out of the pool now.
    void GetOneTouristAIFromPool();
    // A start-up send: for the attraction at position k of the list, touristAICountPreBuilding
    // visitors at 0, 2(k + 1), 4(k + 1) ... seconds.
    void GetTouristAIFromPoolOnStart();

    void Awake() override { instance_ = this; }

  private:
    static inline engine::Handle<TouristAIManager> instance_;
};
