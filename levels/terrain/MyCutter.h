#pragma once
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

// A one-off cutter (a bomb's blast, say): it cuts once where it appears, or all along a short
// flight to a target, and then removes itself. It cuts the regions near itself rather than
// those near the finger.
class MyCutter : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MyCutter";
    static constexpr float kFlightSeconds = 0.8f;
    // Without a target it lives this long after its cut.
    static constexpr float kLifeSeconds = 0.5f;

    // Where to fly to, cutting on the way; none cuts once in place.
    engine::Handle<engine::GameObject> targetPos;
    float radius = 1.0f;

    void Start() override;

    // Round cut of every region within the one-off band of its position.
    void Cut();
    void DeleteSelf();

    // The cut of the carvers that carry their own band: every region within
    // _myCutterDetectionRadius of `carrier`, round cut at its position.
    static void CutRegionsAround(const engine::Component& carrier, float radius);

  private:
    void FlyToTarget(const engine::GameObject& to);
};
