#pragma once
// The park's avatar as the park's triggers and flights see it: the object with the walking
// behaviour, tagged "Player", that every trigger of the park reacts to. Looked up when a spot
// or shop needs it, never per frame.
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class ParkAvatar {
  public:
    ParkAvatar() = delete;

    static constexpr const char* kTag = "Player";

    // The avatar of the loaded scenes, or none.
    static engine::Handle<engine::GameObject> Find();
    // Locks or frees the avatar (the park's one movement lock, shared by guides and panels).
    static void SetCanMove(bool canMove);
};
