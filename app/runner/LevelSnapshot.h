#pragma once
// A picture of the level as it stands, drawn from the engine's state as SVG, since nothing is
// drawn on a screen: the sand regions' triangles and outlines, the balls (active and sleeping
// told apart), the truck and its finish pad, the gadgets' colliders, the camera's view and the
// finger's strokes. Every shape carries a class ("sand", "outline", "ball active", "ball
// sleeping", "truck", "pad", "collider", "trigger", "camera", "stroke") and the name of its
// object, so that a test or a person can find it.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

class LevelSnapshot {
  public:
    using Strokes = std::vector<std::vector<engine::Vector2>>;

    // The picture of the active scene now; `title` goes into the picture's title.
    static std::string Draw(const Strokes& finger, const std::string& title);
    // Writes Draw to `file`; false (with an error logged) when it cannot be written.
    static bool Write(const std::filesystem::path& file, const Strokes& finger,
                      const std::string& title);
};
