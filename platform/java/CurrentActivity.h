#pragma once
#include "platform/java/JavaObject.h"

namespace engine::java {

// The engine's player class, whose static field holds the Android activity the game runs in.
inline constexpr const char* kPlayerClassName = "com.unity3d.player.UnityPlayer";
inline constexpr const char* kCurrentActivityField = "currentActivity";

// The current Android activity, read the way the engine does. It may be null (no activity yet);
// calls made through it then raise MissingObjectError. A missing player class raises JavaError.
JavaObject CurrentActivity();

}  // namespace engine::java
