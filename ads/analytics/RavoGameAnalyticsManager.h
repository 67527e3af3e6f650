#pragma once
// STAND-IN until the Ravo tracking bridge is built (it replaces this file and its .cpp). It
// offers the level events the running level sends and records them instead of calling the
// tracking SDK, so that the level can be played and tested now.
//
// Like the bridge, it is a scene object named "RavoGameAnalyticsManager" or one created on
// first use that survives scene loads.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

class RavoGameAnalyticsManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "RavoGameAnalyticsManager";

    // The live bridge, or a new one; none while the engine shuts down.
    static RavoGameAnalyticsManager* Instance();

    void TrackGameLevelStart(int level);
    void TrackGameLevelSuccessful(int level);
    void TrackGameLevelFailed(int level);

    // What was reported, as "start:3", "success:3", "fail:3" (stand-in only).
    static const std::vector<std::string>& RecordedLevelEvents();
    static void ResetForTests();

    void Awake() override;

  private:
    static void Record(std::string_view kind, int level);
};
