#pragma once
// The root of every level template. When a level is built it reports the level start and arms
// the terrain registry, the camera and the ball counting for the new level; when it is torn
// down the ball counting stops.
#include <string_view>

#include "platform/engine/Component.h"

class LevelBehaviour : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "LevelBehaviour";

    bool isGemLevel = false;         // a bonus level: balls pay gems one by one, no stars
    bool gotKeyInThisLevel = false;  // the player picked up the level's key

    void HideSlider();

    void Awake() override;
    void OnDestroy() override;

  private:
    static void ReportStart(int level);
};
