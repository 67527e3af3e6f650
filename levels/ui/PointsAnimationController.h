#pragma once
// STAND-IN until the idle-hint driver of the level panels is built (it replaces this file and
// its .cpp). It offers what the truck goal switches: the scene's instance and `stopAnimation`;
// no hint animation plays.
#include <string_view>

#include "platform/engine/Component.h"

class PointsAnimationController : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "PointsAnimationController";

    // The scene's driver, or none.
    static PointsAnimationController* Instance();

    bool stopAnimation = false;

    void Awake() override;
};
