#pragma once
#include <cstdint>
#include <string_view>

#include "platform/engine/GameObject.h"

// Small lookups shared by several subsystems.
class CommonTools {
  public:
    // The first root object of the active scene with exactly this name; children and other
    // scenes are not searched.
    static engine::GameObject* FindSceneRoot(std::string_view name);
};
